# Every third-party library comes from a Debian package (scripts/install-deps installs them).
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)
# Bullet's CMake config is broken in Debian's package; the module mode finds it.
find_package(Bullet MODULE REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(OpenAL MODULE REQUIRED)
# The command line parser (header-only).
find_package(CLI11 2 REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

add_library(rollworks_bullet INTERFACE)
target_include_directories(rollworks_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(rollworks_bullet INTERFACE ${BULLET_LIBRARIES})
