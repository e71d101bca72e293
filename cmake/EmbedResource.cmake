# zentrik_embed_resource(<target> <NAME> <file>)
#
# Carries <file> inside <target> as the resource <NAME>. The generated source
# registers itself when the program starts, so <target> must be an executable
# or an OBJECT library: a static library would let the linker drop it.
function(zentrik_embed_resource target name file)
  get_filename_component(file "${file}" ABSOLUTE)
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/resource_${name}.cpp")
  add_custom_command(
    OUTPUT "${generated}"
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DINPUT=${file} -DOUTPUT=${generated}
            -P "${ZENTRIK_EMBED_SCRIPT}"
    DEPENDS "${file}" "${ZENTRIK_EMBED_SCRIPT}"
    COMMENT "Embedding ${name}")
  target_sources(${target} PRIVATE "${generated}")
endfunction()

set(ZENTRIK_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EmbedResourceScript.cmake")
