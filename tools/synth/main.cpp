// Temporary: the sound synthesiser is being written.
int main() { return 0; }
