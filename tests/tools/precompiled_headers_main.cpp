// Owner of the precompiled headers the window tests share; never run.
int main() { return 0; }
