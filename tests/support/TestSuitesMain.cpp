/*
 * Entry point of a folder's test executable; TestSuites::run chooses and runs the suite.
 */
#include "TestSuites.h"

int main(int argc, char **argv)
{
    return TestSuites::run(argc, argv);
}
