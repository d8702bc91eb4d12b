// Runs the outside programs the platform tests talk to.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts a program with its standard streams on /dev/null; returns its pid, or -1.
pid_t StartProgram(const std::vector<std::string>& args);
// Waits for it and returns its exit status, or -1.
int WaitProgram(pid_t pid);
// Runs a program to its end; returns its exit status (or -1) and its standard output.
int RunAndRead(const std::vector<std::string>& args, std::string* output = nullptr);
// Ends a program this test started, and reaps it.
void StopProgram(pid_t pid);

// The path of a fixture file of this folder.
std::string FixturePath(const std::string& name);
// A fresh path in the temporary directory for a ready-marker file.
std::string TempPath(const std::string& stem);
bool FileExists(const std::string& path);
