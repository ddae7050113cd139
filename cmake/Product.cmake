# Ewald::product: the generated header ewaldlab/Product.h with the project's
# version and application id.
configure_file(${CMAKE_CURRENT_LIST_DIR}/Product.h.in ${PROJECT_BINARY_DIR}/generated/ewaldlab/Product.h @ONLY)
add_library(ewald_product INTERFACE)
add_library(Ewald::product ALIAS ewald_product)
target_include_directories(ewald_product INTERFACE ${PROJECT_BINARY_DIR}/generated)
