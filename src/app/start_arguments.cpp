#include "start_arguments.h"

#include "dictionary/letters.h"

StartArguments ParseStartArguments(const wxArrayString& args) {
    StartArguments result;
    if (args.size() >= 2) {
        if (args[1] == "-quiet") {
            result.quiet = true;
        } else {
            result.word = args[1];
        }
    }
    result.word = TrimToLetters(result.word);
    return result;
}
