// Example host program: a small application that drives the libraries through
// their public interfaces. Each part is a host of one library.
#include <cstdio>

// The 2D constraint solver's part (sketch_2d.cpp).
void run_sketch_2d();
// The model engine's part (engine_model.cpp).
int run_engine_model();

int main()
{
    run_sketch_2d();
    std::printf("\n");
    return run_engine_model();
}
