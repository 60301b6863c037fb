<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>HeatingCost</name>
    <message numerus="yes">
        <source>За %n лет</source>
        <translation>
            <numerusform>За %n год</numerusform>
            <numerusform>За %n года</numerusform>
            <numerusform>За %n лет</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>за %n лет</source>
        <translation>
            <numerusform>за %n год</numerusform>
            <numerusform>за %n года</numerusform>
            <numerusform>за %n лет</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>wallcalc::InsulationWindow</name>
    <message numerus="yes">
        <source>дешевле за %n лет</source>
        <translation>
            <numerusform>дешевле за %n год</numerusform>
            <numerusform>дешевле за %n года</numerusform>
            <numerusform>дешевле за %n лет</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>wallcalc::ProgramClaim</name>
    <message numerus="yes">
        <source>Папка данных &quot;%1&quot; занята программой на компьютере &quot;%2&quot;. Закройте программу там и запустите эту снова. Если тот компьютер выключился, не закрыв программу, папка освободится через %n минут.</source>
        <translation>
            <numerusform>Папка данных &quot;%1&quot; занята программой на компьютере &quot;%2&quot;. Закройте программу там и запустите эту снова. Если тот компьютер выключился, не закрыв программу, папка освободится через %n минуту.</numerusform>
            <numerusform>Папка данных &quot;%1&quot; занята программой на компьютере &quot;%2&quot;. Закройте программу там и запустите эту снова. Если тот компьютер выключился, не закрыв программу, папка освободится через %n минуты.</numerusform>
            <numerusform>Папка данных &quot;%1&quot; занята программой на компьютере &quot;%2&quot;. Закройте программу там и запустите эту снова. Если тот компьютер выключился, не закрыв программу, папка освободится через %n минут.</numerusform>
        </translation>
    </message>
</context>
</TS>
