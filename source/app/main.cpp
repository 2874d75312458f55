// Program entry: the start-up placeholder until the application shell is built.
int main()
{
    return 0;
}
