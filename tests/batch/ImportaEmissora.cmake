# ImportaEmissora run as a user runs it: the launch word, a station folder with txt/Empresa.txt.
tavro_test(NAME batch_importaemissora_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImportaEmissoraTest.cpp
  LIBS batch_importaemissora test_support test_main_core platform_text)
add_dependencies(batch_importaemissora_test ImportaEmissora)
target_compile_definitions(batch_importaemissora_test PRIVATE
  PROGRAMA_IMPORTAEMISSORA="$<TARGET_FILE:ImportaEmissora>")
