# Build helpers shared by every folder of the tree.

# Adds every immediate sub-folder of DIR that holds a CMakeLists.txt,
# so independent libraries never have to edit a common list.
function(tavro_add_subdirs dir)
  set(base ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(EXISTS ${base}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${base} ${base}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${base}/${child} AND EXISTS ${base}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# The folder handed to the embedded Firebird engine (FIREBIRD): a firebird.conf in
# shared mode, so several programs of one station open the same file at once. Always its real
# path: two processes that name one engine folder by two paths (one through a symbolic link)
# do not share its character sets.
file(REAL_PATH ${CMAKE_BINARY_DIR} _tavro_binary_real)
set(TAVRO_FIREBIRD_DIR ${_tavro_binary_real}/firebird CACHE INTERNAL "")
set(TAVRO_SCHEMA_FILE ${CMAKE_SOURCE_DIR}/db/schema.sql CACHE INTERNAL "")

# Every test runs through this: a home and temporary folders of its own, and whatever it started
# killed with it (tests/support/isola.sh).
set(TAVRO_ISOLA bash ${CMAKE_SOURCE_DIR}/tests/support/isola.sh CACHE INTERNAL "")

# tavro_run(TEST <name> TARGET <exe> [ARGS <args...>] [TIMEOUT <s>] [LABELS <labels...>])
# One ctest entry running a test binary (several entries may run parts of one binary in parallel).
# An entry with a skipped case ends with code 77 (isola.sh) and shows as skipped.
function(tavro_run)
  cmake_parse_arguments(R "" "TEST;TARGET;TIMEOUT" "ARGS;LABELS" ${ARGN})
  add_test(NAME ${R_TEST} COMMAND ${TAVRO_ISOLA} $<TARGET_FILE:${R_TARGET}> ${R_ARGS})
  # At least three times what the entry takes on a quiet machine: the suite runs beside other work.
  if(NOT R_TIMEOUT)
    set(R_TIMEOUT 600)
  endif()
  set_tests_properties(${R_TEST} PROPERTIES
    TIMEOUT ${R_TIMEOUT}
    SKIP_RETURN_CODE 77
    LABELS "${R_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FIREBIRD=${TAVRO_FIREBIRD_DIR};TAVRO_SOURCE_DIR=${CMAKE_SOURCE_DIR};TAVRO_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# tavro_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [TIMEOUT <s>] [NO_RUN])
# One GoogleTest binary, run by ctest as one test (it creates its own database once); with
# NO_RUN the binary is only built, for tavro_run entries that each run a part of it.
function(tavro_test)
  cmake_parse_arguments(T "NO_RUN" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Threads::Threads)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${T_NAME} PRIVATE
    TAVRO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TAVRO_BINARY_DIR="${CMAKE_BINARY_DIR}"
    TAVRO_SCHEMA_FILE="${TAVRO_SCHEMA_FILE}"
    TAVRO_FIREBIRD_DIR="${TAVRO_FIREBIRD_DIR}")
  if(NOT T_NO_RUN)
    tavro_run(TEST ${T_NAME} TARGET ${T_NAME} TIMEOUT ${T_TIMEOUT} LABELS ${T_LABELS})
  endif()
endfunction()

# Lay out the engine folder: our firebird.conf, links to the system's plugins and messages,
# and a copy of the character-set module (the engine refuses it through a symbolic link).
set(_fb_sys /usr/lib/x86_64-linux-gnu/firebird/3.0)
file(MAKE_DIRECTORY ${TAVRO_FIREBIRD_DIR}/intl)
# The engine's lock folder (FIREBIRD_LOCK): one for every process that opens a database through
# this engine folder, whoever runs it (Database::prepareEngine), so that a database has one lock
# table. The engine makes its lock files readable by their group only, and gives the files a
# root process makes to the group firebird: the folder belongs to the station group (made by
# scripts/setup.sh), new files take that group, and its default access list keeps them open to
# the group whoever made them.
set(_lock ${TAVRO_FIREBIRD_DIR}/lock)
file(MAKE_DIRECTORY ${_lock})
execute_process(COMMAND getent group tavro RESULT_VARIABLE _getent_result OUTPUT_QUIET)
find_program(SETFACL setfacl)
set(_chgrp_failed 1)
if(_getent_result EQUAL 0 AND SETFACL)
  # Fails for a user who is neither root nor in the group.
  execute_process(COMMAND chgrp tavro ${_lock} RESULT_VARIABLE _chgrp_failed)
endif()
if(_chgrp_failed EQUAL 0)
  execute_process(COMMAND chmod 2770 ${_lock} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${SETFACL} -m g:tavro:rwx,d:u::rw,d:g::rw,d:g:tavro:rw,d:o::- ${_lock}
                  COMMAND_ERROR_IS_FATAL ANY)
  # Lock files left from before keep working for the group.
  file(GLOB _lock_files ${_lock}/fb*)
  foreach(f ${_lock_files})
    if(NOT IS_DIRECTORY ${f})
      execute_process(COMMAND ${SETFACL} -m g:tavro:rw ${f})
    endif()
  endforeach()
else()
  message(WARNING "No group tavro, no setfacl, or the lock folder cannot be given to the group "
                  "(run scripts/setup.sh as root, build as root or a member): the lock folder is shared "
                  "only by users of the group of whoever opens a database first")
  execute_process(COMMAND chmod 1777 ${_lock} COMMAND_ERROR_IS_FATAL ANY)
endif()
file(WRITE ${TAVRO_FIREBIRD_DIR}/firebird.conf
  "# Shared mode: several programs of one station open the same database file at once.\n"
  "ServerMode = SuperClassic\n"
  "UdfAccess = None\n")
foreach(item plugins lib UDF firebird.msg plugins.conf)
  if(EXISTS ${_fb_sys}/${item})
    file(CREATE_LINK ${_fb_sys}/${item} ${TAVRO_FIREBIRD_DIR}/${item} SYMBOLIC)
  endif()
endforeach()
if(EXISTS ${_fb_sys}/intl/libfbintl.so)
  file(COPY_FILE ${_fb_sys}/intl/libfbintl.so ${TAVRO_FIREBIRD_DIR}/intl/fbintl ONLY_IF_DIFFERENT)
  file(COPY_FILE ${_fb_sys}/intl/libfbintl.so ${TAVRO_FIREBIRD_DIR}/intl/libfbintl.so ONLY_IF_DIFFERENT)
  file(COPY_FILE ${_fb_sys}/intl/fbintl.conf ${TAVRO_FIREBIRD_DIR}/intl/fbintl.conf ONLY_IF_DIFFERENT)
else()
  message(FATAL_ERROR "Firebird 3 is not installed: run scripts/setup.sh")
endif()

# The target `programas`: every program of the suite (each executable outside tests/ and bench/:
# the station's programs, the demo station's builder, the station tools' tavro-base), and only
# them; what scripts/run.sh builds before it starts the player. Called once every folder is in.
function(tavro_alvo_programas)
  set(programas)
  set(pastas ${CMAKE_SOURCE_DIR})
  while(pastas)
    list(POP_FRONT pastas pasta)
    file(RELATIVE_PATH relativa ${CMAKE_SOURCE_DIR} ${pasta})
    if(relativa MATCHES "^(tests|bench)(/|$)")
      continue()
    endif()
    get_property(alvos DIRECTORY ${pasta} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(alvo ${alvos})
      get_target_property(tipo ${alvo} TYPE)
      if(tipo STREQUAL "EXECUTABLE")
        list(APPEND programas ${alvo})
      endif()
    endforeach()
    get_property(filhas DIRECTORY ${pasta} PROPERTY SUBDIRECTORIES)
    list(APPEND pastas ${filhas})
  endwhile()
  add_custom_target(programas)
  add_dependencies(programas ${programas})
endfunction()
