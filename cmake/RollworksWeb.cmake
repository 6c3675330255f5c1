# The browser build (configured with emcmake): the same libraries as on the desktop, built
# single-threaded for wasm, with Bullet built by scripts/web-deps and the header-only libraries
# from a folder of links to Debian's headers (never the rest of /usr/include).
set(ROLLWORKS_WEB_DEPS "${PROJECT_SOURCE_DIR}/build-web-deps" CACHE PATH "What scripts/web-deps made")
if(NOT EXISTS "${ROLLWORKS_WEB_DEPS}/bullet/.built")
  message(FATAL_ERROR "no web dependencies in ${ROLLWORKS_WEB_DEPS}: run scripts/web-deps")
endif()
set(web_headers "${ROLLWORKS_WEB_DEPS}/include")

# A throw must be caught as on the desktop (without this a throw aborts).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The toolchain's library has coroutines only under std::experimental (see CoroutineCompat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${web_headers}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_headers}")
# The command line's parser; Debian's is header-only.
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${web_headers}")
# Debian's stb library is built for the desktop: the browser build compiles the three parts
# the game uses from the same headers.
set(stb_source "${PROJECT_BINARY_DIR}/stb_implementation.cpp")
file(WRITE "${stb_source}.new" "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
                               "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
                               "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
file(COPY_FILE "${stb_source}.new" "${stb_source}" ONLY_IF_DIFFERENT)
add_library(rollworks_web_stb STATIC "${stb_source}")
target_include_directories(rollworks_web_stb SYSTEM PUBLIC "${web_headers}/stb")
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE rollworks_web_stb)
# Single-threaded: no pthreads, so nothing to link.
add_library(Threads::Threads INTERFACE IMPORTED)

set(web_bullet "${ROLLWORKS_WEB_DEPS}/bullet")
add_library(rollworks_bullet INTERFACE)
target_include_directories(rollworks_bullet SYSTEM INTERFACE "${web_bullet}/include/bullet")
target_link_libraries(rollworks_bullet INTERFACE "${web_bullet}/lib/libBulletDynamics.a"
                                                 "${web_bullet}/lib/libBulletCollision.a"
                                                 "${web_bullet}/lib/libLinearMath.a")

# The synthesised sounds come from the native build's tool (make web builds them first).
set(ROLLWORKS_NATIVE_GENERATED_DIR "${PROJECT_SOURCE_DIR}/build/generated" CACHE PATH
    "The native build's generated assets (the sounds)")
