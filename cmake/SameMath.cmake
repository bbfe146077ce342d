# Our own float sin, cos, atan2, pow and the rest (engine/core/Float*.cpp) take the place of the
# C library's in every program that links the engine, so that the physics lands dice the same on
# every platform. Included after fateroll_engine is made.
set(FATEROLL_SAME_MATH_SOURCES
    ${CMAKE_SOURCE_DIR}/engine/core/FloatTrig.cpp ${CMAKE_SOURCE_DIR}/engine/core/FloatInverseTrig.cpp
    ${CMAKE_SOURCE_DIR}/engine/core/FloatExp.cpp)
set(FATEROLL_SAME_MATH_FUNCTIONS sinf cosf sincosf atan2f atanf asinf acosf powf expf exp2f)
# A fused multiply-add rounds once where two operations round twice: none, in these functions
# above all, and in everything built on the engine too, so that a build for a CPU that has them
# (-march=native) still plays the same run.
set_source_files_properties(${FATEROLL_SAME_MATH_SOURCES} PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
target_compile_options(fateroll_engine PUBLIC -ffp-contract=off)
# Asked for by name, the archive's definitions come in before the C library's, even in a program
# whose only calls are the shared libraries' (which then find the program's, as it exports them).
foreach(fn ${FATEROLL_SAME_MATH_FUNCTIONS})
  target_link_options(fateroll_engine INTERFACE "LINKER:--undefined=${fn}")
endforeach()
