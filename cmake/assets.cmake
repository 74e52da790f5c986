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
