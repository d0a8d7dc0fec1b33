// Temporary entry point while the window and the headless driver are being written.
#include <cstdio>

int main() {
    std::puts("quib");
    return 0;
}
