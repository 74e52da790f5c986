# Baked content: the content baker turns the recipes in assets/recipes into the sample pictures,
# sounds, bundles and manifest under ${DRUMVALE_CONTENT_DIR}. The sandbox serves that folder and
# the client ships its builtin/ part. Baked files are build products: nothing here is committed.
# The baker keeps what is current, so an unchanged recipe costs nothing on the next build.

file(GLOB_RECURSE drumvale_recipes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/recipes/*.txt)
set(DRUMVALE_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(drumvale_content_stamp ${DRUMVALE_CONTENT_DIR}/.bake/stamp)

add_custom_command(
    OUTPUT ${drumvale_content_stamp}
    COMMAND drumvale-baker --recipes ${CMAKE_SOURCE_DIR}/assets/recipes
            --out ${DRUMVALE_CONTENT_DIR} --stamp ${drumvale_content_stamp}
    DEPENDS drumvale-baker ${drumvale_recipes}
    COMMENT "Baking the sample content"
    VERBATIM)
add_custom_target(content ALL DEPENDS ${drumvale_content_stamp})

# Sample game content: the configuration, skills, English texts and the two saves, written from
# formulas by tools/content/make_content.py into ${DRUMVALE_CONTENT_DIR}/config and /saves. The
# sandbox serves them ahead of the small committed copies in sandbox/content.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE drumvale_content_features CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tools/content/features/*.py)
# The server's text table carries the shipped texts and the sample content's translations, so it
# follows them.
file(GLOB drumvale_shipped_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/text/*.json
     ${CMAKE_SOURCE_DIR}/assets/languages/*.json
     ${CMAKE_SOURCE_DIR}/tools/content/languages/*.json)
set(drumvale_sample_config ${DRUMVALE_CONTENT_DIR}/config/ALL_CONFIG.json)
add_custom_command(
    OUTPUT ${drumvale_sample_config}
           ${DRUMVALE_CONTENT_DIR}/config/ALL_SKILL_CONFIG.json
           ${DRUMVALE_CONTENT_DIR}/config/LOCALIZATION.json
           ${DRUMVALE_CONTENT_DIR}/saves/fresh.json
           ${DRUMVALE_CONTENT_DIR}/saves/veteran.json
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/content/make_content.py
            --out ${DRUMVALE_CONTENT_DIR}
            --texts ${CMAKE_SOURCE_DIR}/sandbox/content/config/LOCALIZATION.json
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/content/make_content.py
            ${CMAKE_SOURCE_DIR}/tools/content/tables.json
            ${drumvale_content_features}
            ${drumvale_shipped_texts}
            ${CMAKE_SOURCE_DIR}/sandbox/content/config/LOCALIZATION.json
    COMMENT "Writing the sample game content"
    VERBATIM)
add_custom_target(sample_content ALL DEPENDS ${drumvale_sample_config})
