#include <iostream>

int main()
{
    std::cerr << "zelvo-fixturegen: not yet available\n";
    return 2;
}
