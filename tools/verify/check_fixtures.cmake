# The verifier on maps made to fail: a wall of thorns nobody can cross and a jade caged in thorns,
# beside the flat first segment, which must pass; then on designers' sources given as files, each
# made to fail one readability check (or, kept in Tiled, to be uncrossable).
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

execute_process(
    COMMAND ${VERIFIER} --resources ${RES} ${FIXTURES}/enemy_after_gap.txt ${FIXTURES}/wide_gap.txt
            ${FIXTURES}/late_spikes.txt ${FIXTURES}/thorn_wall_tiled.tmx ${FIXTURES}/spikes_in_root_tiled.tmx
    RESULT_VARIABLE status
    OUTPUT_VARIABLE files_out
    ERROR_VARIABLE files_err)
if(NOT status EQUAL 1)
    string(APPEND failures "files: exit status ${status}, expected 1\n")
endif()
foreach(expected
        "enemy_after_gap.txt: the enemy at column 14 stands 2 column\\(s\\) after the gap at columns 9 to 12"
        "wide_gap.txt: the gap at columns 7 to 14 is 256 points wide: at 8 points a frame its far side comes out from under the controls [0-9]+ frames before the jump"
        "late_spikes.txt: the harmful tiles from row 10 column 19 must be answered with a tap at column 9, [0-9]+ frames after they come out from under the controls"
        "thorn_wall_tiled.tmx: running: cannot be crossed unhurt from [0-9]+ of [0-9]+ ways in; from y 126, speed 0, 0 taps every path ends by column 12"
        "thorn_wall_tiled.tmx: running: crossed unhurt from 0 of [0-9]+ ways in; the others' paths all end by column 12"
        "enemy_after_gap.txt: running: crossed unhurt from [0-9]+ of [0-9]+ ways in\n"
        "spikes_in_root_tiled.tmx: layer root, column 7 row 3: spikes belongs in the layer hinder"
        "4 segments, 8 problem")
    if(NOT files_out MATCHES "${expected}")
        string(APPEND failures "the report on files lacks \"${expected}\"\n")
    endif()
endforeach()
# Each readability fixture fails its own check only.
foreach(unexpected "enemy_after_gap.txt: the gap" "wide_gap.txt: the enemy" "late_spikes.txt: the gap"
        "late_spikes.txt: running: cannot" "wide_gap.txt: running: cannot")
    if(files_out MATCHES "${unexpected}")
        string(APPEND failures "the report on files should not name \"${unexpected}\"\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}report:\n${out}\n${err}\nreport on files:\n${files_out}\n${files_err}")
endif()
