# The product library: every line of product code and the JUCE modules, compiled once.
# It is the plug-in's shared-code target; the VST3, LV2 and Standalone wrappers, the renderer,
# the tests and the benchmarks all link it.
juce_add_plugin(TrakvelQx7215
    PRODUCT_NAME TrakvelQx7215
    PLUGIN_NAME "${TRAKVEL_PLUGIN_NAME}"
    DESCRIPTION "${TRAKVEL_SHORT_DESCRIPTION}"
    VERSION "${TRAKVEL_VERSION}"
    COMPANY_NAME "${TRAKVEL_MANUFACTURER_NAME}"
    COMPANY_WEBSITE "${TRAKVEL_WEBSITE}"
    COMPANY_EMAIL "${TRAKVEL_EMAIL}"
    BUNDLE_ID "${TRAKVEL_AAX_IDENTIFIER}"
    PLUGIN_MANUFACTURER_CODE "${TRAKVEL_MANUFACTURER_CODE}"
    PLUGIN_CODE "${TRAKVEL_PLUGIN_CODE}"
    FORMATS ${TRAKVEL_FORMATS}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES ${TRAKVEL_VST3_CATEGORIES}
    VST2_CATEGORY kPlugCategEffect
    AAX_IDENTIFIER "${TRAKVEL_AAX_IDENTIFIER}"
    AAX_CATEGORY AAX_ePlugInCategory_Harmonic
    LV2URI "${TRAKVEL_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

file(GLOB_RECURSE TRAKVEL_PRODUCT_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/source/*.cpp" "${CMAKE_SOURCE_DIR}/source/*.h")
target_sources(TrakvelQx7215 PRIVATE ${TRAKVEL_PRODUCT_SOURCES})

# The four-lane filter steps pass AVX-sized vectors only between always-inlined functions, so
# the compilers' note that such a call's convention depends on AVX never applies (here or in users of the headers).
target_compile_options(TrakvelQx7215 PUBLIC $<$<CXX_COMPILER_ID:GNU,Clang>:-Wno-psabi>)

target_include_directories(TrakvelQx7215
    PUBLIC "${CMAKE_SOURCE_DIR}/source"
    PRIVATE "${CMAKE_SOURCE_DIR}/source/core/vst2")

target_compile_definitions(TrakvelQx7215 PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=1
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    # Debian's JUCE ignores the LV2URI argument above; its LV2 wrapper reads this macro instead.
    JucePlugin_LV2URI="${TRAKVEL_LV2_URI}")

target_link_libraries(TrakvelQx7215
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_formats
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

# The preset names' glyph fallback asks fontconfig for the machine's fonts.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
    target_link_libraries(TrakvelQx7215 PRIVATE PkgConfig::FONTCONFIG)
endif()

foreach(data_target trakvel_tables trakvel_skin)
    if(TARGET ${data_target})
        target_link_libraries(TrakvelQx7215 PUBLIC ${data_target})
    endif()
endforeach()

# Consumers of the product library (renderer, tests, benchmarks) see the JUCE headers exactly as
# the plug-in wrappers do.
add_library(trakvel_product INTERFACE)
target_link_libraries(trakvel_product INTERFACE TrakvelQx7215)
target_include_directories(trakvel_product INTERFACE $<TARGET_PROPERTY:TrakvelQx7215,INCLUDE_DIRECTORIES>)
