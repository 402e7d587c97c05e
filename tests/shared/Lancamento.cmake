# Two small programs guarded exactly as the staff programs are, one for each form of the
# refusal message; the tests run them as a user would and use one as a catalogue.
foreach(probe Musicas Breaks)
  add_executable(launch_probe_${probe} ${CMAKE_CURRENT_LIST_DIR}/launch_probe.cpp)
  target_link_libraries(launch_probe_${probe} PRIVATE shared_lancamento)
  target_compile_definitions(launch_probe_${probe} PRIVATE PROGRAMA="${probe}")
endforeach()

tavro_test(NAME test_lancamento SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_lancamento.cpp
  LIBS shared_lancamento Qt6::Test)
add_dependencies(test_lancamento launch_probe_Musicas launch_probe_Breaks)
target_compile_definitions(test_lancamento PRIVATE
  PROBE_MUSICAS="$<TARGET_FILE:launch_probe_Musicas>"
  PROBE_BREAKS="$<TARGET_FILE:launch_probe_Breaks>")
