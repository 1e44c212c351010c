@echo off
rem 录制一局：启动 Tallovik 并录制，录到桌面上一个新文件夹里（Tallovik recording 1、2、3……）。
rem 双击即可，不用输入任何东西。命令行里只用英文字符，在任何语言的 Windows 7 到 11 上都能运行。
setlocal
cd /d "%~dp0"
if not exist "Tallovik.exe" goto noexe

rem 桌面的位置（桌面被移到别处或 OneDrive 里时也对），找不到时用用户文件夹里的 Desktop。
set "DESKTOP="
for /f "skip=2 tokens=2,*" %%A in ('reg query "HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders" /v Desktop 2^>nul') do call set "DESKTOP=%%B"
if not defined DESKTOP set "DESKTOP=%USERPROFILE%\Desktop"
if not exist "%DESKTOP%\" set "DESKTOP=%USERPROFILE%\Desktop"

rem 第一个还不存在的 Tallovik recording N。
set /a N=1
:next
if not exist "%DESKTOP%\Tallovik recording %N%" goto found
set /a N+=1
goto next
:found
set "FOLDER=%DESKTOP%\Tallovik recording %N%"

echo 录制到："%FOLDER%"
echo 照常打一局，打完关掉 Tallovik，再把这个文件夹压缩后发给我们。
start "" "%~dp0Tallovik.exe" --record "%FOLDER%"
exit /b 0

:noexe
echo 这个文件夹里没有 Tallovik.exe：请把压缩包整个解压，再双击解压出来的 录制一局.cmd。
pause
exit /b 1
