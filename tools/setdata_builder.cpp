// Placeholder until the datafile builder lands.
int main() { return 0; }
