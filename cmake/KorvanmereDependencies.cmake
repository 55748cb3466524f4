# Third-party libraries, all from Debian packages (scripts/install-deps.sh).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(TBB REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
if(KM_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet: its collision world only (no rigid-body dynamics), single precision.
pkg_check_modules(BULLET REQUIRED bullet)
add_library(km_bullet INTERFACE)
target_include_directories(km_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(km_bullet INTERFACE BulletCollision LinearMath)

set(KM_ENGINE_DEPS
  SDL2::SDL2 PkgConfig::EPOXY nlohmann_json::nlohmann_json fmt::fmt TBB::tbb glm::glm Threads::Threads km_bullet)
