// The float functions of the C library, whose results differ between the desktop's glibc and
// the browser's musl by a unit in the last place for some arguments. The program defines them
// itself, for its own code and for the physics library it links, as the double function
// rounded to float: double results are accurate enough that rounding them gives the same float
// on both, so a run plays the same frames natively and in WebAssembly.
#include <math.h>

extern "C" {

float sinf(float x) { return static_cast<float>(sin(static_cast<double>(x))); }
float cosf(float x) { return static_cast<float>(cos(static_cast<double>(x))); }
void sincosf(float x, float* sine, float* cosine) {
    *sine = sinf(x);
    *cosine = cosf(x);
}
float tanf(float x) { return static_cast<float>(tan(static_cast<double>(x))); }
float asinf(float x) { return static_cast<float>(asin(static_cast<double>(x))); }
float acosf(float x) { return static_cast<float>(acos(static_cast<double>(x))); }
float atanf(float x) { return static_cast<float>(atan(static_cast<double>(x))); }
float atan2f(float y, float x) { return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x))); }
float hypotf(float x, float y) { return static_cast<float>(hypot(static_cast<double>(x), static_cast<double>(y))); }
float powf(float x, float y) { return static_cast<float>(pow(static_cast<double>(x), static_cast<double>(y))); }
float expf(float x) { return static_cast<float>(exp(static_cast<double>(x))); }
float exp2f(float x) { return static_cast<float>(exp2(static_cast<double>(x))); }
float logf(float x) { return static_cast<float>(log(static_cast<double>(x))); }
float log2f(float x) { return static_cast<float>(log2(static_cast<double>(x))); }
float log10f(float x) { return static_cast<float>(log10(static_cast<double>(x))); }
}
