# The module graph, the one place it is written: each module (a source folder, or a file that is
# a library of its own) with its library and the modules it stands on. CMakeLists.txt links every
# library to exactly the libraries of the modules below it, and scripts/check-includes reads this
# file to check every #include against the same edges (what lies below those is allowed too).
#   tallovik_layer(module library [modules it stands on...])

# The bottom: pixels, the kinds of card and the counts of a deal, and how a display at a scale
# maps and filters a window's pixels (the ratio, the scalers and what one screen pixel blends, and
# the line arithmetic its stretch and inverse share).
tallovik_layer(cards              tallovik_cards)
tallovik_layer(imaging            tallovik_imaging)
tallovik_layer(display            tallovik_display)
# Reading glyphs, reading a stretched band back to the window's own pixels, the board, and the
# platform seam (interfaces only).
tallovik_layer(recognition        tallovik_recognition    imaging cards)
tallovik_layer(readback           tallovik_readback       display imaging)
tallovik_layer(board              tallovik_board          imaging cards)
tallovik_layer(platform           tallovik_platform       imaging display)
# Both sides of the seam: the simulated desktop and clock, and the real Windows ones.
tallovik_layer(platform/sim       tallovik_platform_sim   platform)
tallovik_layer(platform/win32     tallovik_platform_win32 platform)
# The ticks, on the seam only; the recorder between them and the seam.
tallovik_layer(tracking           tallovik_tracking       recognition readback board platform)
tallovik_layer(recording          tallovik_recording      tracking)
# The main window's place and the timers' intervals, on the board's layout alone, so that the
# simulator can model the program's window without the shell; the application core; its windows.
tallovik_layer(shell/layout       tallovik_shell_layout   board)
tallovik_layer(shell              tallovik_shell          tracking recording shell/layout)
tallovik_layer(shell/win32        tallovik_shell_win32    shell platform/win32)
# The simulation, one room each: the game model, the table drawn from it, the judge of what a
# counter could know (never the tracking it judges, nor the runner), the virtual-time runner with
# the real tracking, the soak, and the replays of frame folders and recordings.
tallovik_layer(simulation/game    tallovik_game           cards imaging)
tallovik_layer(simulation/table   tallovik_table          simulation/game recognition)
tallovik_layer(simulation/judge   tallovik_judge          simulation/game simulation/table board)
tallovik_layer(simulation/runner  tallovik_runner
               simulation/table tracking platform/sim shell/layout)
tallovik_layer(simulation/soak    tallovik_soak           simulation/runner simulation/judge)
tallovik_layer(simulation/replay  tallovik_replay
               simulation/runner png recording simulation/displays)
# PNG files (libpng) for the Linux tools and tests.
tallovik_layer(png                tallovik_png            board imaging)
# Looks drawn from real typefaces (FreeType), each read through the runner and judged, for the
# Linux tools and tests.
tallovik_layer(simulation/looks   tallovik_looks          simulation/runner simulation/judge)
# Windows stretched by real graphics libraries (pixman, Mesa's OpenGL ES) and by the simulator's
# own filters under any placement; games shown by every display of a matrix and replayed as those
# displays' recordings, judged. For the Linux tools and tests.
tallovik_layer(simulation/displays tallovik_displays      platform/sim)
tallovik_layer(simulation/matrix  tallovik_matrix
               simulation/soak simulation/replay simulation/looks simulation/displays)
# What the command-line tools share: their argument reader, the board as text, the game sheet.
tallovik_layer(tools/common       tallovik_tools_common   simulation/judge board display)
# The display options the tools share (Linux only, as the displays are).
tallovik_layer(tools/common/displays tallovik_tools_displays tools/common simulation/displays)
# Test helpers: bitmap assertions and pictures on imaging, the built-in card pictures, whole runs
# held against the expected boards, and real windows on the screen for the Win32 tests.
tallovik_layer(support            tallovik_test_support   imaging)
tallovik_layer(support/BuiltInPictures tallovik_test_pictures support recognition)
tallovik_layer(support/StepAsserts tallovik_test_steps    support simulation/runner)
tallovik_layer(support/win32      tallovik_test_win32     support platform/win32)
