// Stand-in for the menu system's main menu program.
int main() { return 0; }
