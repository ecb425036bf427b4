// The same float results on a desktop and in a browser.
//
// C libraries do not agree on the last bit of the float functions: glibc picks a variant by
// processor (with or without fused multiply-add) and Emscripten's musl rounds its own way, so a
// scripted run drifted apart between the two after a few hundred physics steps of a turning
// crate. Box2D turns angles into sines and cosines every step, and the state dump turns
// rotations back into angles. Every such function the game and Box2D call is defined here, for
// the whole program including the Box2D library: computed in double precision and rounded once,
// which gives the same float from either library. No header is included: these definitions stand
// in for the C library's own.

extern "C" {

double sin(double);
double cos(double);
double asin(double);
double acos(double);
double atan2(double, double);
double exp(double);
double exp2(double);
double log2(double);
double pow(double, double);

float sinf(float x) { return static_cast<float>(sin(x)); }
float cosf(float x) { return static_cast<float>(cos(x)); }
void sincosf(float x, float* s, float* c) {
    *s = static_cast<float>(sin(x));
    *c = static_cast<float>(cos(x));
}
float asinf(float x) { return static_cast<float>(asin(x)); }
float acosf(float x) { return static_cast<float>(acos(x)); }
float atan2f(float y, float x) { return static_cast<float>(atan2(y, x)); }
float expf(float x) { return static_cast<float>(exp(x)); }
float exp2f(float x) { return static_cast<float>(exp2(x)); }
float log2f(float x) { return static_cast<float>(log2(x)); }
float powf(float x, float y) { return static_cast<float>(pow(x, y)); }

}  // extern "C"
