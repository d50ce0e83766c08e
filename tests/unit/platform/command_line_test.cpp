// The command line: no argument runs the program, --directory DIR runs it in DIR, --help and
// --version answer on standard output with status 0, a login shell's -c is refused with its
// own line and status 1, anything else is a one-line usage on standard error with status 2.
#include "platform/command_line.h"
#include <gtest/gtest.h>

#include <vector>

#include "platform/version.h"

namespace {

const platform::ProgramInfo info{.name = "prog", .summary = "Does one thing.", .directoryOption = true};

// The arguments are those after the program name, which comes from `info` instead.
platform::CommandLineAnswer answer(std::vector<const char*> arguments) {
    return platform::answerCommandLine(arguments, info);
}

TEST(CommandLine, NoArgumentRunsTheProgramAndPrintsNothing) {
    const auto a = answer({});
    EXPECT_TRUE(a.run);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, "");
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
    const auto help = answer({"--help"});
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("Usage: prog [--directory DIR | --help | --version]\nDoes one thing.\n"))
        << help.out;
    EXPECT_NE(help.out.find("prog(1)"), std::string::npos) << help.out;

    const auto version = answer({"--version"});
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out,
              "prog " + std::string(platform::kVersion) + " (its screens show the menu system's Version 4.7)\n");
    EXPECT_EQ(version.err, "");
}

// The usage and the version name the program as it was started; the help's page stays its
// own. A program that takes an operand runs with one, and its usage names it; a program
// without the directory option refuses it.
TEST(CommandLine, TheProgramIsNamedAsItWasStarted) {
    const platform::ProgramInfo started{"prog", "Does one thing.", "prog.exe"};
    EXPECT_EQ(platform::answerCommandLine(std::vector<const char*>{"-x"}, started).err,
              "Usage: prog.exe [--help | --version]\n");
    EXPECT_TRUE(
        platform::answerCommandLine(std::vector<const char*>{"--version"}, started).out.starts_with("prog.exe "));
    EXPECT_NE(platform::answerCommandLine(std::vector<const char*>{"--help"}, started).out.find("prog(1)"),
              std::string::npos);
    const platform::ProgramInfo withOperand{"prog", "Does one thing.", {}, "DIRECTORY"};
    EXPECT_TRUE(platform::answerCommandLine(std::vector<const char*>{"dir"}, withOperand).run);
    for (const auto& refused :
         std::vector<std::vector<const char*>>{{"-dir"}, {""}, {"a", "b"}, {"--directory", "dir"}}) {
        EXPECT_EQ(platform::answerCommandLine(refused, withOperand).err,
                  "Usage: prog [DIRECTORY | --help | --version]\n");
    }
    for (const auto& [argv0, name] : std::vector<std::pair<const char*, std::string>>{{"./tarvo.exe", "tarvo.exe"},
                                                                                      {"/usr/bin/tarvo", "tarvo"},
                                                                                      {"tarvo", "tarvo"},
                                                                                      {"dir/", "prog"},
                                                                                      {"", "prog"},
                                                                                      {nullptr, "prog"}}) {
        EXPECT_EQ(platform::startedName(argv0, "prog"), name) << (argv0 ? argv0 : "null");
    }
}

TEST(CommandLine, AnyOtherArgumentIsAOneLineUsageWithStatusTwo) {
    const std::vector<std::vector<const char*>> refused = {
        {""},
        {"-h"},
        {"--HELP"},
        {"--help=1"},
        {"-"},
        {"--"},
        {"menu"},
        {"--help", "--version"},
        {"--version", "x"},
        {"--directory"},
        {"--directory="},
        {"--directory", ""},
        {"--directory", "a", "b"},
        {"--directory=a", "b"},
        {"--directoryx"},
        {"-c", "id"},  // no login shell here
    };
    for (const auto& arguments : refused) {
        const auto a = answer(arguments);
        EXPECT_FALSE(a.run) << arguments[0];
        EXPECT_EQ(a.status, 2) << arguments[0];
        EXPECT_EQ(a.out, "") << arguments[0];
        EXPECT_EQ(a.err, "Usage: prog [--directory DIR | --help | --version]\n") << arguments[0];
    }
}

TEST(CommandLine, DirectoryNamesWhereTheProgramRuns) {
    for (const auto& arguments :
         std::vector<std::vector<const char*>>{{"--directory", "/etc/tarvo"}, {"--directory=/etc/tarvo"}}) {
        const auto a = answer(arguments);
        EXPECT_TRUE(a.run) << arguments[0];
        EXPECT_EQ(a.directory, "/etc/tarvo") << arguments[0];
        EXPECT_EQ(a.out + a.err, "") << arguments[0];
    }
    // A directory named like an option is still the directory.
    EXPECT_EQ(answer({"--directory", "--help"}).directory, "--help");
}

// What sshd runs for `ssh host COMMAND`, scp and sftp: the login shell runs nothing, says so
// in one line, and fails, whatever the command.
TEST(CommandLine, ALoginShellRefusesEveryCommand) {
    const platform::ProgramInfo shell{.name = "menu",
                                      .summary = "Shows menus.",
                                      .directoryOption = true,
                                      .commandRefusal = "this account has a menu and no command line"};
    for (const auto& arguments : std::vector<std::vector<const char*>>{
             {"-c", "id"}, {"-c", "scp -t /tmp"}, {"-c", "/usr/lib/openssh/sftp-server"}, {"-c"}, {"-c", ""}}) {
        const auto a = platform::answerCommandLine(arguments, shell);
        EXPECT_FALSE(a.run);
        EXPECT_EQ(a.status, platform::kCommandRefusedStatus);
        EXPECT_NE(a.status, 0);
        EXPECT_EQ(a.out, "");
        EXPECT_EQ(a.err, "menu: this account has a menu and no command line\n");
    }
}

}  // namespace
