// Placeholder entry point for a program that has no sources yet.
int main() { return 0; }
