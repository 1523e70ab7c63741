// Example host program. It grows with the public interfaces of the libraries.
#include <cstdio>

// The 2D constraint solver's part (sketch_2d.cpp).
void run_sketch_2d();
// The 3D constraint solver's part (model_3d.cpp); 0 when it went as expected.
int run_model_3d();

int main()
{
    std::printf("host_example: no public interface is built yet\n");
    run_sketch_2d();
    const int model_3d = run_model_3d();
    return model_3d;
}
