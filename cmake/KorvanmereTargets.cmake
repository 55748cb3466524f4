# Helpers that turn folders into targets, so adding a source file needs no
# edit of any CMake file.

set(KM_WARNINGS -Wall -Wextra)

# clang 14 cannot compile coroutines with libFuzzer's coverage
# instrumentation ("Cannot represent a difference across sections"), so in
# fuzz builds every source file that defines a coroutine is compiled without
# it. Such code is not what the fuzzers explore.
function(km_exclude_coroutines_from_fuzzing target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(src ${sources})
    if(NOT src MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${src})
      set(src ${source_dir}/${src})
    endif()
    file(STRINGS ${src} coroutine_lines REGEX "co_(await|yield|return)[^A-Za-z0-9_]")
    if(coroutine_lines)
      set_property(SOURCE ${src} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()

function(km_apply_options target)
  target_compile_options(${target} PRIVATE ${KM_WARNINGS})
  if(KM_FUZZ)
    km_exclude_coroutines_from_fuzzing(${target})
  endif()
  if(KM_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# km_add_library(name folder DEPS ...): a library of every .cpp under src/<folder>,
# static, or shared with KM_SHARED_LIBS (the test build: two dozen test
# programs then share one copy of the game's code instead of each carrying
# its own, which keeps the build folder a fraction of the size).
# EXCLUDE names subfolders of src/<folder> that form libraries of their own.
function(km_add_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${folder}/${sub}/")
    list(FILTER headers EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${folder}/${sub}/")
  endforeach()
  if(NOT sources)
    # A subsystem with no code yet is an interface library, so that the ones
    # above it can already name it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    if(KM_SHARED_LIBS)
      add_library(${name} SHARED ${sources} ${headers})
    else()
      add_library(${name} STATIC ${sources} ${headers})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    km_apply_options(${name})
    if(KM_SANITIZE)
      target_link_options(${name} INTERFACE -fsanitize=address,undefined)
      # The game's own code runs optimised a little in the test build: the
      # game-scene tests stream and build terrain, and at -O0 every small
      # helper (std::min, a colour's constructor) is a call through the
      # dynamic linker's table. -O1 keeps the sanitizers' checks and the
      # debug information; the tests' own sources stay at -O0.
      target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O1>)
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY KM_LIBRARIES ${name})
endfunction()

# The libraries a test suite links, from its folder's name: tests/<lib> and
# tests/<lib>_gl link km_<lib> (and through it the libraries below it), with
# the libraries split out of its folder (km_engine_video for engine); every
# other folder (app, the smoke tests...) is a game-scene suite and links the
# game. A suite whose sources reach above its library (a helper of a higher
# layer) names those libraries in KM_TESTS_<suite>_REACH. A test program so
# loads only what its tests use: a utility test loads no renderer, codec or
# synthesizer, and starts in a fraction of the time.
function(km_test_suite_libraries suite out)
  get_property(libs GLOBAL PROPERTY KM_LIBRARIES)
  string(REGEX REPLACE "_gl$" "" library ${suite})
  set(linked "")
  if("km_${library}" IN_LIST libs)
    foreach(lib ${libs})
      if(lib STREQUAL "km_${library}" OR lib MATCHES "^km_${library}_")
        list(APPEND linked ${lib})
      endif()
    endforeach()
  else()
    set(linked km_app)
  endif()
  list(APPEND linked ${KM_TESTS_${suite}_REACH})
  set(${out} ${linked} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per folder under tests/ (not fixtures), linked with
# the fixture writers and the libraries of km_test_suite_libraries.
function(km_add_test_suites)
  include(GoogleTest)
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*)
  foreach(dir ${dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(suite ${dir} NAME)
    if(suite STREQUAL "fixtures")
      continue()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    set(target km_tests_${suite})
    km_test_suite_libraries(${suite} libs)
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE km_fixtures ${libs} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE KM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    km_apply_options(${target})
    add_dependencies(${target} km_assets)
    if(suite MATCHES "^(.+)_gl$")
      # A GL suite (tests/<name>_gl) runs twice: as <name>.gl.* on OpenGL 3.3
      # core and as <name>.gles.* on OpenGL ES 3.0. Mesa would offer OpenGL
      # 4.5 and ES 3.2 uncapped, so the overrides pin the versions the game
      # may rely on. (The tests are listed from the sources, because
      # discovered tests take only the first variable of an environment.)
      set(prefix ${CMAKE_MATCH_1})
      set(sanitizer_env "")
      if(KM_SANITIZE)
        # The leak check at exit walks the dynamic TLS blocks it recorded;
        # those of the dlopen'ed Mesa driver are sometimes recorded with
        # bogus bounds, and the walk then crashes the checker after the
        # tests passed. Not recording them hides no leak: with fewer roots
        # the check can only report more.
        set(sanitizer_env ";ASAN_OPTIONS=intercept_tls_get_addr=0")
      endif()
      gtest_add_tests(TARGET ${target} SOURCES ${sources} TEST_PREFIX "${prefix}.gl."
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR} TEST_LIST desktop_tests)
      set_tests_properties(${desktop_tests} PROPERTIES ENVIRONMENT
        "KM_ASSETS_DIR=${CMAKE_BINARY_DIR}/assets;KM_GL_API=gl;MESA_GL_VERSION_OVERRIDE=3.3;MESA_GLSL_VERSION_OVERRIDE=330${sanitizer_env}"
        SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" COST 5)
      gtest_add_tests(TARGET ${target} SOURCES ${sources} TEST_PREFIX "${prefix}.gles."
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR} TEST_LIST es_tests)
      set_tests_properties(${es_tests} PROPERTIES ENVIRONMENT
        "KM_ASSETS_DIR=${CMAKE_BINARY_DIR}/assets;KM_GL_API=gles;MESA_GLES_VERSION_OVERRIDE=3.0${sanitizer_env}"
        SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" COST 5)
    else()
      # A game-scene test takes seconds where most others take a fraction of
      # one: ctest starts the costly ones first, so that the short ones fill
      # the end of a parallel run instead of one long test running alone.
      set(cost 0)
      if("km_app" IN_LIST libs)
        set(cost 10)
      endif()
      gtest_discover_tests(${target}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "KM_ASSETS_DIR=${CMAKE_BINARY_DIR}/assets" COST ${cost})
    endif()
  endforeach()
endfunction()
