<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Form1</name>
    <message>
        <source>Could not open %1 in a web browser.</source>
        <translation>无法在网页浏览器中打开 %1。</translation>
    </message>
</context>
<context>
    <name>NoReplaceRename</name>
    <message>
        <source>done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>target exists</source>
        <translation>目标已存在</translation>
    </message>
    <message>
        <source>source missing</source>
        <translation>原文件或文件夹不存在</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>没有权限</translation>
    </message>
    <message>
        <source>read-only file system</source>
        <translation>文件系统只读</translation>
    </message>
    <message>
        <source>in use</source>
        <translation>正被占用</translation>
    </message>
    <message>
        <source>target is on another file system</source>
        <translation>目标位于另一个文件系统</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>名称过长</translation>
    </message>
    <message>
        <source>a folder on the path is missing or not a folder</source>
        <translation>路径中的某个文件夹不存在或不是文件夹</translation>
    </message>
    <message>
        <source>target is a folder</source>
        <translation>目标是文件夹</translation>
    </message>
    <message>
        <source>invalid target (a folder cannot move into itself)</source>
        <translation>目标无效（文件夹不能移入其自身）</translation>
    </message>
    <message>
        <source>disk full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>this file system cannot rename folders without risk of replacing the target</source>
        <translation>此文件系统无法在不冒覆盖目标风险的情况下为文件夹改名</translation>
    </message>
    <message>
        <source>target folder missing</source>
        <translation>目标文件夹不存在</translation>
    </message>
</context>
<context>
    <name>filelistintake</name>
    <message>
        <source>The list holds at most %1 entries. %2 dropped path(s) were not added.</source>
        <translation>列表最多容纳 %1 个条目，拖入的路径中有 %2 个未添加。</translation>
    </message>
</context>
<context>
    <name>renamerun</name>
    <message>
        <source>a line break</source>
        <translation>换行符</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>制表符</translation>
    </message>
    <message>
        <source>a NUL character</source>
        <translation>空字符（NUL）</translation>
    </message>
    <message>
        <source>a control character (U+%1)</source>
        <translation>控制字符（U+%1）</translation>
    </message>
    <message>
        <source>the character &quot;%1&quot;</source>
        <translation>字符“%1”</translation>
    </message>
    <message>
        <source>The base name holds %1, which file names cannot hold. Nothing was renamed.</source>
        <translation>基础名称含有%1，文件名中不能出现该字符。未改名任何文件。</translation>
    </message>
    <message>
        <source>%1 of %2 entries were not renamed and keep their names:</source>
        <translation>%2 个条目中有 %1 个未改名，保留原名：</translation>
    </message>
</context>
</TS>
