# Regenerates the glyph tables into OUT and compares them with the sources.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/lib/text)
execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/fonts/gen_glyphs.py --out ${OUT}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gen_glyphs.py failed (${rc}); is hershey-fonts-data installed?")
endif()
foreach(f glyph_tables.cpp glyph_tables.h)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/lib/text/${f} ${SOURCE}/lib/text/${f}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "lib/text/${f} differs from what gen_glyphs.py makes")
  endif()
endforeach()
