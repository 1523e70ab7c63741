// Example host program: a small application that drives the libraries through
// their public interfaces. Each part is a host of one library.
#include <cstdio>

// The 2D constraint solver's part (sketch_2d.cpp).
void run_sketch_2d();
// The 3D constraint solver's part (model_3d.cpp); 0 when it went as expected.
int run_model_3d();
// The model engine's part (engine_model.cpp).
int run_engine_model();

int main()
{
    run_sketch_2d();
    std::printf("\n");
    const int model_3d = run_model_3d();
    std::printf("\n");
    const int engine = run_engine_model();
    return model_3d != 0 ? model_3d : engine;
}
