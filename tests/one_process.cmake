# Each game test program once more as one process in a shuffled order: a test that leans on what
# an earlier one left behind fails here although it passes alone. The seed is new on every run and
# printed at the top ("Randomizing tests' orders with a seed of N"); --gtest_random_seed=N with
# --gtest_shuffle plays that order again.
foreach(program game resources)
    if(TARGET ${program}_tests)
        add_test(NAME ${program}_tests_one_process_shuffled
            COMMAND ${program}_tests --gtest_shuffle --gtest_random_seed=0
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
        set_tests_properties(${program}_tests_one_process_shuffled PROPERTIES
            ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS one_process TIMEOUT 900)
    endif()
endforeach()
