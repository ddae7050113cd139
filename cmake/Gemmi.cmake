# Ewald::gemmi: the header-only gemmi of Debian (gemmi-dev, with tao-pegtl-dev and libstb-dev).
# Debian's gemmi lacks its bundled stb_sprintf.h and warns when it falls back to
# Debian's copy; a header at the bundled path that includes Debian's copy keeps
# the build free of that warning.
add_library(ewald_gemmi INTERFACE)
add_library(Ewald::gemmi ALIAS ewald_gemmi)
set(gemmi_stb_shim ${PROJECT_BINARY_DIR}/gemmi-stb-shim)
file(WRITE ${gemmi_stb_shim}/third_party/stb_sprintf.h "#include <stb/stb_sprintf.h>\n")
target_include_directories(ewald_gemmi INTERFACE ${gemmi_stb_shim})
