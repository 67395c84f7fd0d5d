# Each library's headers are found through an include root of its own: a
# folder in the build holding one link, named as the includes spell it
# ("reading/purchase_log.hpp"), to the library's source folder. A library
# sees its own root and those of the libraries it links, so an include of a
# part or stage above it does not compile (tests/package/stage_arrows.py
# names what each may include, and why).
function(fuel_recorder_include_root target name folder)
    set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()
