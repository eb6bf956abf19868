# Contract checks of the generated maps, sounds and tunables in Res/ (the generator writes them at
# build time), and a rendering of every map by Tiled's own tmxrasterizer.
set(JADE_CONTRACT_DIR ${CMAKE_SOURCE_DIR}/assets/contract)

add_test(NAME assets_maps_contract
    COMMAND /usr/bin/python3 ${JADE_CONTRACT_DIR}/maps_check.py ${JADE_RES_DIR})
add_test(NAME assets_sound_contract
    COMMAND /usr/bin/python3 ${JADE_CONTRACT_DIR}/sound_check.py ${JADE_RES_DIR})
add_test(NAME assets_data_contract
    COMMAND /usr/bin/python3 ${JADE_CONTRACT_DIR}/data_check.py ${JADE_RES_DIR})

# Exits 77 when tmxrasterizer (Debian package tiled) is missing, which CTest reports as skipped.
add_test(NAME assets_maps_tiled
    COMMAND /usr/bin/python3 ${JADE_CONTRACT_DIR}/tmx_render_check.py ${JADE_RES_DIR})
set_tests_properties(assets_maps_tiled PROPERTIES SKIP_RETURN_CODE 77)
