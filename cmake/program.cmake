# The game itself. It finds its assets by one relative path, in an install and in the build folder alike.
set(installed_assets "${CMAKE_INSTALL_DATADIR}/gridhold/assets")
file(RELATIVE_PATH assets_from_program "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/gridhold/assets")

add_executable(gridhold "${PROJECT_SOURCE_DIR}/src/main.cpp")
target_link_libraries(gridhold PRIVATE game CLI11::CLI11)
target_compile_definitions(gridhold PRIVATE GRIDHOLD_ASSETS_FROM_PROGRAM="${assets_from_program}")

cmake_path(SET linked_assets NORMALIZE "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${assets_from_program}")
cmake_path(GET linked_assets PARENT_PATH linked_assets_folder)
file(MAKE_DIRECTORY "${linked_assets_folder}")
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/assets" "${linked_assets}" SYMBOLIC)

install(TARGETS gridhold)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${installed_assets}")
