// Example host program. It grows with the public interfaces of the libraries.
#include <cstdio>

// The 2D constraint solver's part (sketch_2d.cpp).
void run_sketch_2d();

int main()
{
    std::printf("host_example: no public interface is built yet\n");
    run_sketch_2d();
    return 0;
}
