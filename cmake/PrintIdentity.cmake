# Prints the plug-in's identity, one NAME=value line each, for the scripts that need it outside a
# build (scripts/package.sh): cmake -P cmake/PrintIdentity.cmake
include("${CMAKE_CURRENT_LIST_DIR}/PluginIdentity.cmake")
foreach(name TRAKVEL_PLUGIN_NAME TRAKVEL_MANUFACTURER_NAME TRAKVEL_VERSION TRAKVEL_WEBSITE TRAKVEL_EMAIL TRAKVEL_LV2_URI)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${name}=${${name}}")
endforeach()
