# Third-party libraries, all from Debian packages (scripts/install-deps.sh).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(TBB REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(pugixml 1.11 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# EGL (surfaceless contexts for tests and off-screen use) and OpenGL ES are
# reached through epoxy, which loads libEGL.so.1 and libGLESv2.so.2 at run
# time; their presence is checked here so that a machine without them fails
# at configure time, not in the middle of the GL tests.
pkg_check_modules(EGL REQUIRED egl)
find_library(KM_GLESV2_LIBRARY NAMES libGLESv2.so.2 GLESv2)
if(NOT KM_GLESV2_LIBRARY)
  message(FATAL_ERROR "libGLESv2.so.2 not found: install libgles2 (scripts/install-deps.sh)")
endif()
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
# ZIP archives: the classic data import, touch layouts and mod archives.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# Scalable fonts with signed-distance glyphs; Dear ImGui with its SDL2 and
# OpenGL 3 backends (built into Debian's static libimgui).
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
# Audio: 3D sources and mixing, WAV and OGG files, MIDI with SoundFont.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
# ALSA, under SDL's audio device on Linux: its error lines go to the game's log.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
# Replacement movies: demuxing, decoding, picture and sound conversion.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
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
  PkgConfig::IMGUI PkgConfig::FREETYPE SDL2::SDL2 PkgConfig::EPOXY nlohmann_json::nlohmann_json fmt::fmt TBB::tbb glm::glm Threads::Threads ${CMAKE_DL_LIBS}
  PkgConfig::OPENAL PkgConfig::SNDFILE PkgConfig::ALSA km_bullet)
