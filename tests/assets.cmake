# The resource contract: every picture, sheet, frame (and, from their own sections, map and sound)
# that the game asks for is present in build/Res and well formed. Each section is a check_*.py
# module in assets/contract; this test runs them all over the generated folder.
if(TARGET assets AND JADE_PYTHON3)
    add_test(NAME asset_contract
        COMMAND ${JADE_PYTHON3} -B ${CMAKE_SOURCE_DIR}/assets/contract/check.py ${JADE_RES_DIR})
    set_tests_properties(asset_contract PROPERTIES LABELS assets TIMEOUT 300)

    # The generator's own tools: the contract list, the packer, the sheet writer, the stamps.
    add_test(NAME asset_tools
        COMMAND ${JADE_PYTHON3} -B -m unittest discover -s ${CMAKE_SOURCE_DIR}/tests/assets -v)
    set_tests_properties(asset_tools PROPERTIES LABELS assets TIMEOUT 120)
endif()
