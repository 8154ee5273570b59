# Builds the test run's demo installation afresh in OUT with the demo builder
# BUILDER (cmake -DBUILDER=... -DOUT=... -P build_demo.cmake); the builder's
# standard output goes to OUT.saida (support/harness.h: saidaDoDemo). The
# tests that use it start only after this one (CTest fixture "demo").
file(REMOVE_RECURSE "${OUT}" "${OUT}.saida")
execute_process(COMMAND "${BUILDER}" --out "${OUT}" RESULT_VARIABLE _result OUTPUT_VARIABLE _output)
message("${_output}")
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "morva-demo failed: ${_result}")
endif()
file(WRITE "${OUT}.saida" "${_output}")
