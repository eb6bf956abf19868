# The verifier on maps made to fail: a wall of thorns nobody can cross and a jade caged in thorns,
# beside the flat first segment, which must pass.
#   cmake -DVERIFIER=path/to/verify_segments -DRES=build/Res -DFIXTURES=tests/fixtures/verify -P check_fixtures.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(
    COMMAND ${VERIFIER} ${RES} --overlay ${FIXTURES} s_1.tmx spike_wall.tmx caged_jewel.tmx
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
set(failures "")
if(NOT status EQUAL 1)
    string(APPEND failures "exit status ${status}, expected 1\n")
endif()
foreach(expected
        "spike_wall.tmx: running: cannot be crossed unhurt from [0-9]+ of [0-9]+ ways in; from y 126, speed 0, 0 taps every path ends by column 12"
        "spike_wall.tmx: flying: cannot be crossed unhurt"
        "caged_jewel.tmx: the jewel at row 3 column 12 lies on no safe path"
        "spike_wall.tmx: big at full pace: cannot be crossed unhurt"
        "3 segments, [0-9]+ problem")
    if(NOT out MATCHES "${expected}")
        string(APPEND failures "the report lacks \"${expected}\"\n")
    endif()
endforeach()
# The cage is no obstacle on foot (a big runner arriving mid-jump at full pace may meet it).
foreach(unexpected "s_1.tmx" "caged_jewel.tmx: running: cannot be crossed")
    if(out MATCHES "${unexpected}")
        string(APPEND failures "the report should not name \"${unexpected}\"\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}report:\n${out}\n${err}")
endif()
