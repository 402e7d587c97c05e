# The player's engines never reach the widgets: every library player_engine links, directly or
# through another, is listed at configure time and the test fails on any widget module.
function(_tavro_link_closure target out)
  set(seen ${${out}})
  foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libs ${target} ${prop})
    if(NOT libs)
      continue()
    endif()
    foreach(lib ${libs})
      # $<LINK_ONLY:x> and other generator expressions around a name.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
      if(lib MATCHES "^\\$<" OR lib IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${lib})
      if(TARGET ${lib})
        _tavro_link_closure(${lib} seen)
      endif()
    endforeach()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

set(_engine_links "")
_tavro_link_closure(player_engine _engine_links)
list(REMOVE_DUPLICATES _engine_links)
string(REPLACE ";" "," _engine_links_csv "${_engine_links}")
add_test(NAME player_engine_sem_widgets
  COMMAND ${CMAKE_COMMAND} -DLIBS=${_engine_links_csv} -P ${CMAKE_CURRENT_LIST_DIR}/check/EngineLinks.cmake)
set_tests_properties(player_engine_sem_widgets PROPERTIES TIMEOUT 30)

# No two files of the player include one another, however far round.
add_test(NAME player_sem_circulos_de_include
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/check/IncludeCircles.cmake)
set_tests_properties(player_sem_circulos_de_include PROPERTIES TIMEOUT 60)
