// orvane: the command-line tool over the authoring API.
#include "tools/cli.h"

#include <iostream>

int main(int argc, char** argv) { return OrvaneTool::RunTool(argc, argv, std::cout, std::cerr); }
