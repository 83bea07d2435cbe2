<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>korvel::BoardAccessible</name>
    <message>
        <source>White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, age %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::BoardInput</name>
    <message>
        <source>Block age : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dump : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvel : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::CommandLine</name>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: korvel [--help] [--version] [Qt options]
Korvel, an action and strategy puzzle game of coloured blocks.

  -h, --help         show this help and exit
      --version      show the version and exit

Qt&apos;s options are read too, such as -platform name, -display name,
-style name and -reverse. The rules are in the game&apos;s Help menu.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::GameAssembly</name>
    <message>
        <source>Korvel 2.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your settings could not be saved in the file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::HelpDesk</name>
    <message>
        <source>Korvel Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help file %1 has no topic %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::HelpFile</name>
    <message>
        <source>The help file %1 cannot be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help file %1 holds no topics.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::HelpViewer</name>
    <message>
        <source>Korvel Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a word to find it in the index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words to search for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::HighScoreList</name>
    <message>
        <source>Corrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your score of %1 is the new high score!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your score of %1 is among the 10 best.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game over : Best 10 scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your score could not be saved in the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no high scores to show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear high scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> [Strategy]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::MainWindow</name>
    <message>
        <source>Dump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zap left</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::PlayStates</name>
    <message>
        <source>Korvel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You scored %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::SettingsStore</name>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a named pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a link to a file that does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write the settings file %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no home folder: the settings last as long as the game runs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings file %1 is not read, %2: the game starts with the defaults and leaves it as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HOME names no folder: the settings file is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no home folder to keep it in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::SplashWindow</name>
    <message>
        <source>Korvel 2.0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::StartUp</name>
    <message>
        <source>No mouse detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You cannot play Korvel without a mouse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvel 2.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvel 2.0 is already running.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::StatusBar</name>
    <message>
        <source>New high score</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvel::WhatsThisHelp</name>
    <message>
        <source>What&apos;s this?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
