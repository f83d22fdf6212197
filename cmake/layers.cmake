# What every target shares: the two libraries that appear in public headers, and one precompiled header.
add_library(gridhold_common INTERFACE)
target_link_libraries(gridhold_common INTERFACE glm::glm fmt::fmt)
target_compile_definitions(gridhold_common INTERFACE GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED)

set(GRIDHOLD_PRECOMPILED_HEADERS
  <algorithm> <array> <cmath> <coroutine> <functional> <limits> <map> <memory> <optional> <span> <stdexcept> <string>
  <string_view> <unordered_map> <utility> <vector> <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# gridhold_layer(NAME [BELOW]) makes src/NAME a library on top of the layer BELOW.
#
# src/ itself is on nobody's include path. Each layer exports a folder that holds only a link to its own sources, so it
# sees itself and what it links, and an upward include does not compile.
function(gridhold_layer name)
  set(exported "${PROJECT_BINARY_DIR}/include/${name}")
  file(MAKE_DIRECTORY "${exported}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${name}" "${exported}/${name}" SYMBOLIC)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${name}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${exported}")
  target_link_libraries(${name} PUBLIC gridhold_common ${ARGN})
  target_precompile_headers(${name} PRIVATE ${GRIDHOLD_PRECOMPILED_HEADERS})
endfunction()
