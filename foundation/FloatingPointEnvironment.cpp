/*
 * Sets the calling thread's floating-point state, first through the C library and then in the x87
 * control word.
 */
#include "foundation/FloatingPointEnvironment.h"

#include <cfenv>
#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

namespace foundation {

void SetFloatingPointEnvironment() {
    fedisableexcept(FE_ALL_EXCEPT);
    feclearexcept(FE_ALL_EXCEPT);
    fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    fpu_control_t cw;
    // The word is read after fesetround, so its rounding bits survive the write below.
    _FPU_GETCW(cw);
    cw = static_cast<fpu_control_t>((cw & ~_FPU_EXTENDED) | _FPU_EXTENDED | _FPU_MASK_IM | _FPU_MASK_DM |
                                    _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM);
    _FPU_SETCW(cw);
#endif
}

} // namespace foundation
