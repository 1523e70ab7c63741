// Example host program. It grows with the public interfaces of the libraries.
#include <cstdio>

int main()
{
    std::printf("host_example: no public interface is built yet\n");
    return 0;
}
