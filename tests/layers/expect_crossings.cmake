# Runs the layer check on the crossing tree; it must fail and name every crossing.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE} -P ${CHECK}
                RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with crossings")
endif()
foreach(expected
    "orders/principal.cpp includes \"reports/order_print.h\""
    "shared/core/text.h includes \"shared/ui/data_grid.h\""
    "launcher/main.cpp includes \"shared/ui/lookup/pesquisacliente.h\"")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${expected}\n${output}")
  endif()
endforeach()
string(FIND "${output}" "orders/order_list_sql.h" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "a subsystem's own header was reported\n${output}")
endif()
