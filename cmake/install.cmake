# Two installed forms from one build, each a component:
#   product  the product folder: both programs with the settings file, licence, guides and pictures beside
#            them, runnable where it lies (cmake --install BUILD --component product --prefix FOLDER);
#   system   the Linux package layout: that folder as lib/apwizard, bin/ links, desktop entry, icons,
#            AppStream metainfo, man pages, bash completion (cmake --install BUILD --component system
#            --prefix /usr). scripts/package makes a .deb of it and a .tar.gz of the product folder.
set(APWIZ_APP_ID "org.example.apwizard" CACHE STRING "AppStream id of the packaged program (reverse DNS)")
set(APWIZ_HOMEPAGE "https://apwizard.example.org" CACHE STRING
    "Home page named by the AppStream metainfo; its screenshots/ holds docs/screenshots/*.png")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
set(apwiz_pack ${CMAKE_BINARY_DIR}/packaging)
set(apwiz_demo ${CMAKE_SOURCE_DIR}/demo)

# The pictures a product may replace: the shared images, without the icon strip and the mode pictures that
# no settings key reaches.
file(GLOB apwiz_pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/images/Img*)
list(FILTER apwiz_pictures EXCLUDE REGEX "/(ImgsType|ImgMode[A-Za-z]*)\\.")
# The high-density set is the program's own: a product replaces a picture by its 1x file only.
list(FILTER apwiz_pictures EXCLUDE REGEX "@2x\\.")

# The shipped settings file is the demo product's, pointed at its pictures folder so that a changed file
# there re-skins the installed program.
file(READ ${apwiz_demo}/apwizard.ini apwiz_ini)
string(REGEX REPLACE "\\[Product\\](\r?\n)" "[Product]\\1Res_Path=Pictures\\1" apwiz_ini "${apwiz_ini}")
if(NOT apwiz_ini MATCHES "Res_Path=Pictures")
  message(FATAL_ERROR "demo/apwizard.ini has no [Product] section to point at the pictures folder")
endif()
string(APPEND apwiz_ini "\n; Pictures in the Res_Path folder that replace the built-in ones.\n[FormRes_TImage]\n")
foreach(picture ${apwiz_pictures})
  get_filename_component(file ${picture} NAME)
  get_filename_component(key ${picture} NAME_WE)
  string(APPEND apwiz_ini "${key}=${file}\n")
endforeach()
file(CONFIGURE OUTPUT ${apwiz_pack}/apwizard.ini CONTENT "${apwiz_ini}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${apwiz_demo}/apwizard.ini)

function(apwiz_install_program_folder component destination)
  install(TARGETS apwizard apwizard-cli RUNTIME DESTINATION ${destination} COMPONENT ${component})
  install(FILES ${apwiz_pack}/apwizard.ini ${apwiz_demo}/License.rtf DESTINATION ${destination}
          COMPONENT ${component})
  install(DIRECTORY ${apwiz_demo}/Docs ${apwiz_demo}/QIG DESTINATION ${destination} COMPONENT ${component})
  install(FILES ${apwiz_pictures} DESTINATION ${destination}/Pictures COMPONENT ${component})
endfunction()

apwiz_install_program_folder(product .)
apwiz_install_program_folder(system lib/apwizard)

# bin/ links to the real binaries; the programs find their folder through them.
file(MAKE_DIRECTORY ${apwiz_pack}/bin)
foreach(program apwizard apwizard-cli)
  file(CREATE_LINK ../lib/apwizard/${program} ${apwiz_pack}/bin/${program} SYMBOLIC)
  install(FILES ${apwiz_pack}/bin/${program} DESTINATION bin COMPONENT system)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/apwizard.desktop DESTINATION share/applications COMPONENT system)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor DESTINATION share/icons COMPONENT system)
configure_file(${CMAKE_SOURCE_DIR}/packaging/apwizard.metainfo.xml.in ${apwiz_pack}/${APWIZ_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${apwiz_pack}/${APWIZ_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT system)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/apwizard-cli.bash DESTINATION share/bash-completion/completions
        RENAME apwizard-cli COMPONENT system)

# Debian wants man pages and changelogs compressed, reproducibly.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(apwiz_compressed)
foreach(page apwizard.1 apwizard-cli.1 changelog)
  add_custom_command(OUTPUT ${apwiz_pack}/${page}.gz
                     COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/packaging/${page} > ${apwiz_pack}/${page}.gz
                     DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${page} VERBATIM)
  list(APPEND apwiz_compressed ${apwiz_pack}/${page}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${apwiz_compressed})
install(FILES ${apwiz_pack}/apwizard.1.gz ${apwiz_pack}/apwizard-cli.1.gz DESTINATION share/man/man1
        COMPONENT system)
install(FILES ${apwiz_pack}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/apwizard
        COMPONENT system)

# CPack: the .deb takes the system component, the .tar.gz the product folder (see cmake/cpack-options.cmake).
set(CPACK_PACKAGE_NAME apwizard)
set(CPACK_PACKAGE_VENDOR "apwizard maintainers")
set(CPACK_PACKAGE_CONTACT "apwizard maintainers <maintainers@users.noreply.c-seed-c2c57ab6.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "setup wizard for a wireless access point or bridge")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_SOURCE_DIR}/packaging/description.txt)
set(CPACK_PACKAGE_HOMEPAGE_URL ${APWIZ_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/cpack-options.cmake)
include(CPack)
