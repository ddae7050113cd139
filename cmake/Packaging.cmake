# `make package`: a Debian package of everything the install rules install.
# Its dependencies are worked out by dpkg-shlibdeps from the libraries the
# programs link, so they follow the build machine's libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ewaldlab)
set(CPACK_PACKAGE_VENDOR "${EWALD_AUTHOR_NAME}")
set(CPACK_PACKAGE_CONTACT "${EWALD_AUTHOR_NAME} <${EWALD_AUTHOR_EMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${EWALD_WEB_ADDRESS}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The OpenGL views need a driver; Mesa's draws without a GPU.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# The first line is the synopsis, the rest the extended description (CPack indents it).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "teaching simulator of single-crystal X-ray diffraction
EwaldLab shows a four-circle diffractometer (2-theta arm, omega circle, fixed
chi, phi circle) with the Ewald sphere and the reciprocal lattice of a crystal
the student defines, and the spots its reflections leave on a simulated
area-detector frame. It runs sweeps, follows completeness and trains crystal
centring. ewaldlab-cli runs the same simulation without a window.")
include(CPack)
