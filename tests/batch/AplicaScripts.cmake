# AplicaScripts: the script splitter in process, and the program run as a user runs it on a
# station folder whose drive C holds the update scripts.
tavro_test(NAME batch_aplicascripts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/AplicaScriptsTest.cpp
  LIBS batch_aplicascripts test_support test_main_core platform_text)
add_dependencies(batch_aplicascripts_test AplicaScripts)
target_compile_definitions(batch_aplicascripts_test PRIVATE
  PROGRAMA_APLICASCRIPTS="$<TARGET_FILE:AplicaScripts>")
