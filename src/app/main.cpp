#include <cstdio>

int main() {
    std::puts("Knockabout");
    return 0;
}
