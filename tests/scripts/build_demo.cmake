# Builds the test run's demo installation afresh in OUT with the demo builder
# BUILDER (cmake -DBUILDER=... -DOUT=... -P build_demo.cmake). The tests that
# use it start only after this one (CTest fixture "demo").
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${BUILDER}" --out "${OUT}" RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "morva-demo failed: ${_result}")
endif()
