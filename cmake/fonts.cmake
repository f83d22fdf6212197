# The two fonts come from the system. A build reads them where they are; an install has its own copies among the assets.
set(font_folders fonts/opentype/dosis fonts/opentype/cherrybomb)
find_file(GRIDHOLD_BODY_FONT Dosis-ExtraBold.otf PATHS /usr/share /usr/local/share PATH_SUFFIXES ${font_folders} REQUIRED)
find_file(GRIDHOLD_TITLE_FONT CherryBomb-Regular.otf PATHS /usr/share /usr/local/share PATH_SUFFIXES ${font_folders} REQUIRED)

set_source_files_properties(engine/text/font.cpp PROPERTIES
  COMPILE_DEFINITIONS "GRIDHOLD_BODY_FONT=\"${GRIDHOLD_BODY_FONT}\";GRIDHOLD_TITLE_FONT=\"${GRIDHOLD_TITLE_FONT}\""
  SKIP_PRECOMPILE_HEADERS ON)

install(FILES "${GRIDHOLD_BODY_FONT}" DESTINATION "${CMAKE_INSTALL_DATADIR}/gridhold/assets/fonts" RENAME body.otf)
install(FILES "${GRIDHOLD_TITLE_FONT}" DESTINATION "${CMAKE_INSTALL_DATADIR}/gridhold/assets/fonts" RENAME title.otf)
