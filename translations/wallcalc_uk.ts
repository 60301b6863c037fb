<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="ru">
<context>
    <name>Climate</name>
    <message>
        <source>Город</source>
        <translation>Місто</translation>
    </message>
    <message>
        <source>Область</source>
        <translation>Область</translation>
    </message>
    <message>
        <source>t_оп</source>
        <translation>t_оп</translation>
    </message>
    <message>
        <source>сут</source>
        <translation>діб</translation>
    </message>
    <message>
        <source>К·сут</source>
        <translation>К·діб</translation>
    </message>
    <message>
        <source>t_оп и z — средняя температура и число суток периода со среднесуточной температурой ≤ 8 °C</source>
        <translation>t_оп і z — середня температура і кількість діб періоду із середньодобовою температурою ≤ 8 °C</translation>
    </message>
    <message>
        <source>по ДСТУ-Н Б В.1.1-27:2010; D = (20 − t_оп) · z — градусо-сутки при 20 °C внутри</source>
        <translation>за ДСТУ-Н Б В.1.1-27:2010; D = (20 − t_оп) · z — градусо-доби при 20 °C усередині</translation>
    </message>
</context>
<context>
    <name>CostChart</name>
    <message>
        <source>Стоимость с отоплением %1, грн/м²</source>
        <translation>Вартість з опаленням %1, грн/м²</translation>
    </message>
    <message>
        <source>Стоимость, грн/м²</source>
        <translation>Вартість, грн/м²</translation>
    </message>
    <message>
        <source>R = %1 (норма)</source>
        <translation>R = %1 (норма)</translation>
    </message>
    <message>
        <source>Нет вариантов</source>
        <translation>Немає варіантів</translation>
    </message>
    <message>
        <source>R, м²·К/Вт</source>
        <translation>R, м²·К/Вт</translation>
    </message>
    <message>
        <source>варианты</source>
        <translation>варіанти</translation>
    </message>
    <message>
        <source>граница Парето</source>
        <translation>межа Парето</translation>
    </message>
    <message>
        <source>текущая стена</source>
        <translation>поточна стіна</translation>
    </message>
    <message>
        <source>%1, %2 мм
R = %3 м²·К/Вт, стоимость %4 грн/м²</source>
        <translation>%1, %2 мм
R = %3 м²·К/Вт, вартість %4 грн/м²</translation>
    </message>
    <message>
        <source>
с отоплением %1: %2 грн/м²</source>
        <translation>
з опаленням %1: %2 грн/м²</translation>
    </message>
</context>
<context>
    <name>EstimateDocument</name>
    <message>
        <source>стр. %1 из %2</source>
        <translation>стор. %1 з %2</translation>
    </message>
    <message>
        <source>Стеновой калькулятор</source>
        <translation>Стіновий калькулятор</translation>
    </message>
</context>
<context>
    <name>EstimateWorkbook</name>
    <message>
        <source>Площадь стен</source>
        <translation>Площа стін</translation>
    </message>
    <message>
        <source>м²</source>
        <translation>м²</translation>
    </message>
    <message>
        <source>Стоимость стен по площади</source>
        <translation>Вартість стін за площею</translation>
    </message>
    <message>
        <source>грн</source>
        <translation>грн</translation>
    </message>
    <message>
        <source>Закупка</source>
        <translation>Закупівля</translation>
    </message>
    <message>
        <source>Разница</source>
        <translation>Різниця</translation>
    </message>
    <message>
        <source>Масса стен</source>
        <translation>Маса стін</translation>
    </message>
    <message>
        <source>кг</source>
        <translation>кг</translation>
    </message>
    <message>
        <source>Коэффициент теплопотерь</source>
        <translation>Коефіцієнт тепловтрат</translation>
    </message>
    <message>
        <source>Вт/К</source>
        <translation>Вт/К</translation>
    </message>
    <message>
        <source>Теплопотери</source>
        <translation>Тепловтрати</translation>
    </message>
    <message>
        <source>кВт·ч/год</source>
        <translation>кВт·год/рік</translation>
    </message>
    <message>
        <source>Отопление</source>
        <translation>Опалення</translation>
    </message>
    <message>
        <source>грн/год</source>
        <translation>грн/рік</translation>
    </message>
    <message>
        <source>Тепло</source>
        <translation>Тепло</translation>
    </message>
    <message>
        <source>Показатель</source>
        <translation>Показник</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Значення</translation>
    </message>
    <message>
        <source>Ед.</source>
        <translation>Од.</translation>
    </message>
    <message>
        <source>Участки</source>
        <translation>Ділянки</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Помилка</translation>
    </message>
</context>
<context>
    <name>HeatingCost</name>
    <message>
        <source>не окупается</source>
        <translation>не окупається</translation>
    </message>
    <message>
        <source>Потери</source>
        <translation>Втрати</translation>
    </message>
    <message>
        <source>кВт·ч/м²</source>
        <translation>кВт·год/м²</translation>
    </message>
    <message>
        <source>Отопление</source>
        <translation>Опалення</translation>
    </message>
    <message>
        <source>грн/м²·год</source>
        <translation>грн/м²·рік</translation>
    </message>
    <message>
        <source>грн/м²</source>
        <translation>грн/м²</translation>
    </message>
    <message>
        <source>%1 года</source>
        <translation>%1 року</translation>
    </message>
    <message numerus="yes">
        <source>За %n лет</source>
        <translation>
            <numerusform>За %n рік</numerusform>
            <numerusform>За %n роки</numerusform>
            <numerusform>За %n років</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>за %n лет</source>
        <translation>
            <numerusform>за %n рік</numerusform>
            <numerusform>за %n роки</numerusform>
            <numerusform>за %n років</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HouseEstimate</name>
    <message>
        <source>Участок</source>
        <translation>Ділянка</translation>
    </message>
    <message>
        <source>Стена</source>
        <translation>Стіна</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Довжина</translation>
    </message>
    <message>
        <source>м</source>
        <translation>м</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Висота</translation>
    </message>
    <message>
        <source>Кол-во</source>
        <translation>К-сть</translation>
    </message>
    <message>
        <source>Проёмы</source>
        <translation>Прорізи</translation>
    </message>
    <message>
        <source>м²</source>
        <translation>м²</translation>
    </message>
    <message>
        <source>Площадь</source>
        <translation>Площа</translation>
    </message>
    <message>
        <source>м²·К/Вт</source>
        <translation>м²·К/Вт</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Ціна</translation>
    </message>
    <message>
        <source>грн/м²</source>
        <translation>грн/м²</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Вартість</translation>
    </message>
    <message>
        <source>грн</source>
        <translation>грн</translation>
    </message>
    <message>
        <source>Масса</source>
        <translation>Маса</translation>
    </message>
    <message>
        <source>кг</source>
        <translation>кг</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Найменування</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Кількість</translation>
    </message>
    <message>
        <source>Ед.</source>
        <translation>Од.</translation>
    </message>
    <message>
        <source>К закупке</source>
        <translation>До закупівлі</translation>
    </message>
    <message>
        <source>Упаковок</source>
        <translation>Упаковок</translation>
    </message>
    <message>
        <source>Упаковка</source>
        <translation>Упаковка</translation>
    </message>
    <message>
        <source>Итого</source>
        <translation>Разом</translation>
    </message>
    <message>
        <source>запас «%1» материала «%2» — нужно число не меньше 0</source>
        <translation>запас «%1» матеріалу «%2» — потрібне число не менше 0</translation>
    </message>
    <message>
        <source>упаковка «%1» материала «%2» — нужно число больше 0</source>
        <translation>упаковка «%1» матеріалу «%2» — потрібне число більше 0</translation>
    </message>
    <message>
        <source>проём «%1»: %2</source>
        <translation>проріз «%1»: %2</translation>
    </message>
    <message>
        <source>проёмы не оставляют стены</source>
        <translation>прорізи не залишають стіни</translation>
    </message>
    <message>
        <source>стена «%1» не прочитана</source>
        <translation>стіну «%1» не прочитано</translation>
    </message>
    <message>
        <source>числа сметы слишком велики</source>
        <translation>числа кошторису надто великі</translation>
    </message>
    <message>
        <source>Площадь стен: %1 м²</source>
        <translation>Площа стін: %1 м²</translation>
    </message>
    <message>
        <source>Стоимость стен по площади: %1 грн</source>
        <translation>Вартість стін за площею: %1 грн</translation>
    </message>
    <message>
        <source>Закупка: %1 грн (разница %2 грн: запас и целые упаковки)</source>
        <translation>Закупівля: %1 грн (різниця %2 грн: запас і цілі упаковки)</translation>
    </message>
    <message>
        <source>Масса стен: %1 кг</source>
        <translation>Маса стін: %1 кг</translation>
    </message>
    <message>
        <source>Коэффициент теплопотерь стен: %1 Вт/К</source>
        <translation>Коефіцієнт тепловтрат стін: %1 Вт/К</translation>
    </message>
    <message>
        <source>Теплопотери через стены: %1 кВт·ч/год, %2 грн/год</source>
        <translation>Тепловтрати через стіни: %1 кВт·год/рік, %2 грн/рік</translation>
    </message>
    <message>
        <source>Участков с ошибкой: %1 (в итоги не вошли)</source>
        <translation>Ділянок з помилкою: %1 (до підсумків не ввійшли)</translation>
    </message>
    <message>
        <source>Толщина</source>
        <translation>Товщина</translation>
    </message>
    <message>
        <source>мм</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>Запас</source>
        <translation>Запас</translation>
    </message>
</context>
<context>
    <name>HouseFile</name>
    <message>
        <source>Строка %1: %2</source>
        <translation>Рядок %1: %2</translation>
    </message>
    <message>
        <source>%1 «%2» — нужно число больше 0 и не больше 1000 (м), не больше 3 знаков после запятой</source>
        <translation>%1 «%2» — потрібне число більше 0 і не більше 1000 (м), не більше 3 знаків після коми</translation>
    </message>
    <message>
        <source>количество «%1» — нужно целое число от 1 до 1000</source>
        <translation>кількість «%1» — потрібне ціле число від 1 до 1000</translation>
    </message>
    <message>
        <source>длина</source>
        <translation>довжина</translation>
    </message>
    <message>
        <source>высота</source>
        <translation>висота</translation>
    </message>
    <message>
        <source>ширина</source>
        <translation>ширина</translation>
    </message>
    <message>
        <source>неизвестная запись «%1» (нужно «%2» или «%3»)</source>
        <translation>невідомий запис «%1» (потрібно «%2» або «%3»)</translation>
    </message>
    <message>
        <source>не хватает полей: %1 из %2</source>
        <translation>бракує полів: %1 з %2</translation>
    </message>
    <message>
        <source>лишние поля: %1 вместо %2</source>
        <translation>зайві поля: %1 замість %2</translation>
    </message>
    <message>
        <source>проём до первой стены</source>
        <translation>проріз до першої стіни</translation>
    </message>
</context>
<context>
    <name>InsulationSearch</name>
    <message>
        <source>Материал</source>
        <translation>Матеріал</translation>
    </message>
    <message>
        <source>Толщина</source>
        <translation>Товщина</translation>
    </message>
    <message>
        <source>мм</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>м²·К/Вт</source>
        <translation>м²·К/Вт</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Вартість</translation>
    </message>
    <message>
        <source>грн/м²</source>
        <translation>грн/м²</translation>
    </message>
    <message>
        <source>Разница</source>
        <translation>Різниця</translation>
    </message>
    <message>
        <source>Масса</source>
        <translation>Маса</translation>
    </message>
    <message>
        <source>кг/м²</source>
        <translation>кг/м²</translation>
    </message>
</context>
<context>
    <name>Moisture</name>
    <message>
        <source>Граница</source>
        <translation>Межа</translation>
    </message>
    <message>
        <source>м²·ч·Па/мг</source>
        <translation>м²·год·Па/мг</translation>
    </message>
    <message>
        <source>pнас</source>
        <translation>pнас</translation>
    </message>
    <message>
        <source>Па</source>
        <translation>Па</translation>
    </message>
    <message>
        <source>Конденсат</source>
        <translation>Конденсат</translation>
    </message>
    <message>
        <source>г/м²</source>
        <translation>г/м²</translation>
    </message>
    <message>
        <source>нет конденсации</source>
        <translation>конденсації немає</translation>
    </message>
    <message>
        <source>конденсата больше 1,0 кг/м²</source>
        <translation>конденсату більше 1,0 кг/м²</translation>
    </message>
    <message>
        <source>влага высыхает</source>
        <translation>волога висихає</translation>
    </message>
    <message>
        <source>влага накапливается</source>
        <translation>волога накопичується</translation>
    </message>
    <message>
        <source>Не задана паропроницаемость μ: «%1»</source>
        <translation>Не задано паропроникність μ: «%1»</translation>
    </message>
    <message>
        <source>В стене нет ни одного слоя материала</source>
        <translation>У стіні немає жодного шару матеріалу</translation>
    </message>
    <message>
        <source>Риск плесени: внутренняя поверхность (%1 °C) холоднее точки росы (%2 °C)</source>
        <translation>Ризик цвілі: внутрішня поверхня (%1 °C) холодніша за точку роси (%2 °C)</translation>
    </message>
</context>
<context>
    <name>MoistureDiagram</name>
    <message>
        <source>θ, °C</source>
        <translation>θ, °C</translation>
    </message>
    <message>
        <source>pнас, Па</source>
        <translation>pнас, Па</translation>
    </message>
    <message>
        <source>p, Па</source>
        <translation>p, Па</translation>
    </message>
    <message>
        <source>конденсация</source>
        <translation>конденсація</translation>
    </message>
    <message>
        <source>внутри</source>
        <translation>всередині</translation>
    </message>
    <message>
        <source>снаружи</source>
        <translation>ззовні</translation>
    </message>
    <message>
        <source>толщина %1 мм</source>
        <translation>товщина %1 мм</translation>
    </message>
</context>
<context>
    <name>ReportSheet</name>
    <message>
        <source>Тип</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Ед.изм.</source>
        <translation>Од.вим.</translation>
    </message>
    <message>
        <source>Кол-во/м²</source>
        <translation>К-сть/м²</translation>
    </message>
    <message>
        <source>Ед.стоим.</source>
        <translation>Од.варт.</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Вартість</translation>
    </message>
    <message>
        <source>Масса</source>
        <translation>Маса</translation>
    </message>
    <message>
        <source>в</source>
        <comment>subscript of the inner surface&apos;s α</comment>
        <translation>в</translation>
    </message>
    <message>
        <source>н</source>
        <comment>subscript of the outer surface&apos;s α</comment>
        <translation>з</translation>
    </message>
    <message>
        <source>Расчет стоимости, теплопроводности и массы 1 м² стены</source>
        <translation>Розрахунок вартості, теплопровідності та маси 1 м² стіни</translation>
    </message>
</context>
<context>
    <name>ReportTool</name>
    <message>
        <source>%1 м²·К/Вт</source>
        <translation>%1 м²·К/Вт</translation>
    </message>
    <message>
        <source>%1 м²·К/Вт (зона %2)</source>
        <translation>%1 м²·К/Вт (зона %2)</translation>
    </message>
    <message>
        <source>Стена: %1
</source>
        <translation>Стіна: %1
</translation>
    </message>
    <message>
        <source>Слой: строка %1, «%2»
</source>
        <translation>Шар: рядок %1, «%2»
</translation>
    </message>
    <message>
        <source>Сейчас: R = %1 м²·К/Вт, стоимость %2 грн/м²
</source>
        <translation>Зараз: R = %1 м²·К/Вт, вартість %2 грн/м²
</translation>
    </message>
    <message>
        <source>Норма: R ≥ %1 — %2
</source>
        <translation>Норма: R ≥ %1 — %2
</translation>
    </message>
    <message>
        <source>выполняется</source>
        <translation>виконується</translation>
    </message>
    <message>
        <source>не выполняется</source>
        <translation>не виконується</translation>
    </message>
    <message>
        <source>Ни один вариант не выполняет норму.
</source>
        <translation>Жоден варіант не виконує норму.
</translation>
    </message>
    <message>
        <source>Не рассчитано материалов: %1; первая ошибка: %2
</source>
        <translation>Не розраховано матеріалів: %1; перша помилка: %2
</translation>
    </message>
    <message>
        <source>Отопление сейчас: %1 кВт·ч/м² за сезон, %2 грн/м² в год, %3: %4 грн/м²
</source>
        <translation>Опалення зараз: %1 кВт·год/м² за сезон, %2 грн/м² на рік, %3: %4 грн/м²
</translation>
    </message>
    <message>
        <source>Окупаемость первого варианта против текущей стены: %1
</source>
        <translation>Окупність першого варіанта порівняно з поточною стіною: %1
</translation>
    </message>
    <message>
        <source>Слои, изнутри наружу:
</source>
        <translation>Шари, зсередини назовні:
</translation>
    </message>
    <message>
        <source>  %1, %2 мм, λ %3, μ %4
</source>
        <translation>  %1, %2 мм, λ %3, μ %4
</translation>
    </message>
    <message>
        <source>Влага: %1
</source>
        <translation>Волога: %1
</translation>
    </message>
    <message>
        <source>Конденсат: %1 кг/м²
</source>
        <translation>Конденсат: %1 кг/м²
</translation>
    </message>
    <message>
        <source>Высыхание: %1 кг/м²
</source>
        <translation>Висихання: %1 кг/м²
</translation>
    </message>
    <message>
        <source>Отброшено материалов из-за влаги: %1
</source>
        <translation>Відкинуто матеріалів через вологу: %1
</translation>
    </message>
    <message>
        <source>Смета: %1

</source>
        <translation>Кошторис: %1

</translation>
    </message>
    <message>
        <source>Участок «%1»: %2
</source>
        <translation>Ділянка «%1»: %2
</translation>
    </message>
    <message>
        <source>Влагу не проверить: у слоя «%1» не задана паропроницаемость μ
</source>
        <translation>Вологу не перевірити: у шару «%1» не задано паропроникність μ
</translation>
    </message>
    <message>
        <source>Вариантов: %1, из них на границе Парето: %2
</source>
        <translation>Варіантів: %1, з них на межі Парето: %2
</translation>
    </message>
    <message>
        <source>Отброшено вариантов из-за влаги: %1
</source>
        <translation>Відкинуто варіантів через вологу: %1
</translation>
    </message>
</context>
<context>
    <name>WallSummary</name>
    <message>
        <source>Толщина</source>
        <translation>Товщина</translation>
    </message>
    <message>
        <source>мм</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Вартість</translation>
    </message>
    <message>
        <source>грн/м²</source>
        <translation>грн/м²</translation>
    </message>
    <message>
        <source>Масса</source>
        <translation>Маса</translation>
    </message>
    <message>
        <source>кг/м²</source>
        <translation>кг/м²</translation>
    </message>
    <message>
        <source>м²·К/Вт</source>
        <translation>м²·К/Вт</translation>
    </message>
    <message>
        <source>Вт/(м²·К)</source>
        <translation>Вт/(м²·К)</translation>
    </message>
    <message>
        <source>Стоимость/R</source>
        <translation>Вартість/R</translation>
    </message>
    <message>
        <source>грн/(м²·К/Вт)</source>
        <translation>грн/(м²·К/Вт)</translation>
    </message>
    <message>
        <source>Стена</source>
        <translation>Стіна</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Норма</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>да</source>
        <translation>так</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>ні</translation>
    </message>
    <message>
        <source>Конденсат</source>
        <translation>Конденсат</translation>
    </message>
    <message>
        <source>Высыхание</source>
        <translation>Висихання</translation>
    </message>
    <message>
        <source>Влага</source>
        <translation>Волога</translation>
    </message>
</context>
<context>
    <name>wallcalc::CalculatorWindow</name>
    <message>
        <source>Расчет стоимости стены</source>
        <translation>Розрахунок вартості стіни</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Друк</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Порівняти</translation>
    </message>
    <message>
        <source>Сохранить .jpg</source>
        <translation>Зберегти .jpg</translation>
    </message>
    <message>
        <source>Увеличить</source>
        <translation>Збільшити</translation>
    </message>
    <message>
        <source>Увеличить 2</source>
        <translation>Збільшити 2</translation>
    </message>
    <message>
        <source>Подбор утеплителя</source>
        <translation>Підбір утеплювача</translation>
    </message>
    <message>
        <source>Материалы:</source>
        <translation>Матеріали:</translation>
    </message>
    <message>
        <source>Толщина, мм:</source>
        <translation>Товщина, мм:</translation>
    </message>
    <message>
        <source>Работы:</source>
        <translation>Роботи:</translation>
    </message>
    <message>
        <source>Считать теплопроводность</source>
        <translation>Рахувати теплопровідність</translation>
    </message>
    <message>
        <source>Просмотр: %1</source>
        <translation>Перегляд: %1</translation>
    </message>
    <message>
        <source>Влажностный режим</source>
        <translation>Вологісний режим</translation>
    </message>
    <message>
        <source>Слои стены по порядку изнутри наружу: первая строка — внутренний слой</source>
        <translation>Шари стіни по порядку зсередини назовні: перший рядок — внутрішній шар</translation>
    </message>
</context>
<context>
    <name>wallcalc::CatalogueEditor</name>
    <message>
        <source>Каталог не записан: файл &quot;%1&quot; не удалось прочитать %2, поэтому он оставлен без изменений</source>
        <translation>Каталог не записано: файл &quot;%1&quot; не вдалося прочитати %2, тому його залишено без змін</translation>
    </message>
    <message>
        <source>при запуске программы</source>
        <translation>під час запуску програми</translation>
    </message>
    <message>
        <source>при открытии редактора</source>
        <translation>під час відкриття редактора</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; был изменён вне редактора; та версия сохранена в файле &quot;%2&quot;, чтобы ничего не потерялось</source>
        <translation>Файл &quot;%1&quot; було змінено поза редактором; ту версію збережено у файлі &quot;%2&quot;, щоб нічого не загубилося</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Удалить %1</source>
        <translation>Видалити %1</translation>
    </message>
</context>
<context>
    <name>wallcalc::EnsureDataFolder</name>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Ошибка при инициализации (доступа к каталогу с данными).</source>
        <translation>Помилка під час ініціалізації (доступу до каталогу з даними).</translation>
    </message>
</context>
<context>
    <name>wallcalc::ErrorBox</name>
    <message>
        <source>Стеновой калькулятор</source>
        <translation>Стіновий калькулятор</translation>
    </message>
</context>
<context>
    <name>wallcalc::EstimateWindow</name>
    <message>
        <source>Смета дома</source>
        <translation>Кошторис будинку</translation>
    </message>
    <message>
        <source>Дом:</source>
        <translation>Будинок:</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Друк</translation>
    </message>
    <message>
        <source>Сохранить PDF</source>
        <translation>Зберегти PDF</translation>
    </message>
    <message>
        <source>Сохранить .xlsx</source>
        <translation>Зберегти .xlsx</translation>
    </message>
    <message>
        <source>Участки стен:</source>
        <translation>Ділянки стін:</translation>
    </message>
    <message>
        <source>Добавить участок</source>
        <translation>Додати ділянку</translation>
    </message>
    <message>
        <source>Удалить участок</source>
        <translation>Видалити ділянку</translation>
    </message>
    <message>
        <source>Добавить проём</source>
        <translation>Додати отвір</translation>
    </message>
    <message>
        <source>Удалить проём</source>
        <translation>Видалити отвір</translation>
    </message>
    <message>
        <source>Что купить: материалы и работы</source>
        <translation>Що купити: матеріали та роботи</translation>
    </message>
    <message>
        <source>Смета дома (*.house)</source>
        <translation>Кошторис будинку (*.house)</translation>
    </message>
    <message>
        <source>Проём</source>
        <translation>Отвір</translation>
    </message>
    <message>
        <source>Ширина</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Теплопотери через стены: укажите градусо-сутки, цену энергии и КПД</source>
        <translation>Тепловтрати через стіни: вкажіть градусо-доби, ціну енергії та ККД</translation>
    </message>
    <message>
        <source>Проёмы участка «%1»:</source>
        <translation>Отвори ділянки «%1»:</translation>
    </message>
    <message>
        <source>Проёмы участка:</source>
        <translation>Отвори ділянки:</translation>
    </message>
    <message>
        <source>Участок %1</source>
        <translation>Ділянка %1</translation>
    </message>
    <message>
        <source>Проём %1</source>
        <translation>Отвір %1</translation>
    </message>
</context>
<context>
    <name>wallcalc::HeatingForm</name>
    <message>
        <source>Градусо-сутки:</source>
        <translation>Градусо-доби:</translation>
    </message>
    <message>
        <source>Градусо-сутки отопительного периода, К·сут</source>
        <translation>Градусо-доби опалювального періоду, К·діб</translation>
    </message>
    <message>
        <source>Цена энергии, грн/кВт·ч:</source>
        <translation>Ціна енергії, грн/кВт·год:</translation>
    </message>
    <message>
        <source>Для газа: цена кубометра, делённая на кВт·ч в кубометре</source>
        <translation>Для газу: ціна кубометра, поділена на кВт·год у кубометрі</translation>
    </message>
    <message>
        <source>КПД:</source>
        <translation>ККД:</translation>
    </message>
    <message>
        <source>КПД отопления, больше 0 и не больше 1</source>
        <translation>ККД опалення, більше 0 і не більше 1</translation>
    </message>
    <message>
        <source>Лет:</source>
        <translation>Років:</translation>
    </message>
</context>
<context>
    <name>wallcalc::InsulationWindow</name>
    <message>
        <source>Подбор утеплителя</source>
        <translation>Підбір утеплювача</translation>
    </message>
    <message>
        <source>Требуемое R, м²·К/Вт:</source>
        <translation>Потрібне R, м²·К/Вт:</translation>
    </message>
    <message>
        <source>Зона I (4,0)</source>
        <translation>Зона I (4,0)</translation>
    </message>
    <message>
        <source>Зона II (3,5)</source>
        <translation>Зона II (3,5)</translation>
    </message>
    <message>
        <source>Другое:</source>
        <translation>Інше:</translation>
    </message>
    <message>
        <source>Заменяемая строка:</source>
        <translation>Рядок для заміни:</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Застосувати</translation>
    </message>
    <message>
        <source>Текущая стена: считается…</source>
        <translation>Поточна стіна: розраховується…</translation>
    </message>
    <message>
        <source>Текущая стена: слоёв материалов нет</source>
        <translation>Поточна стіна: шарів матеріалів немає</translation>
    </message>
    <message>
        <source>Утеплитель подбирается на место одного из слоёв материалов стены: добавьте слой в калькуляторе.</source>
        <translation>Утеплювач підбирається на місце одного з шарів матеріалів стіни: додайте шар у калькуляторі.</translation>
    </message>
    <message>
        <source>Требуемое R не задано</source>
        <translation>Потрібне R не задано</translation>
    </message>
    <message>
        <source>Введите требуемое R: положительное число, например 3,3.</source>
        <translation>Введіть потрібне R: додатне число, наприклад 3,3.</translation>
    </message>
    <message>
        <source>Текущая стена не рассчитывается:</source>
        <translation>Поточна стіна не розраховується:</translation>
    </message>
    <message>
        <source>Текущая стена: R = %1 м²·К/Вт, %2 грн/м² — норму %3 %4</source>
        <translation>Поточна стіна: R = %1 м²·К/Вт, %2 грн/м² — норму %3 %4</translation>
    </message>
    <message>
        <source>выполняет</source>
        <translation>виконує</translation>
    </message>
    <message>
        <source>не выполняет</source>
        <translation>не виконує</translation>
    </message>
    <message>
        <source>Ни один материал каталога на месте этой строки не даёт стене R не меньше %1 м²·К/Вт.</source>
        <translation>Жоден матеріал каталогу на місці цього рядка не дає стіні R не менше %1 м²·К/Вт.</translation>
    </message>
    <message>
        <source>Не рассчитаны материалы: %1 из %2. Первая ошибка: %3</source>
        <translation>Не розраховано матеріалів: %1 з %2. Перша помилка: %3</translation>
    </message>
    <message>
        <source>дешевле за N лет</source>
        <translation>дешевше за N років</translation>
    </message>
    <message>
        <source>Выбирать:</source>
        <translation>Обирати:</translation>
    </message>
    <message>
        <source>дешевле сейчас</source>
        <translation>дешевше зараз</translation>
    </message>
    <message>
        <source>Цены на отопление не заданы</source>
        <translation>Ціни на опалення не задано</translation>
    </message>
    <message>
        <source>Для выбора «дешевле за N лет» введите градусо-сутки и цену энергии (положительные числа, например 3500 и 2,64), КПД больше 0 и не больше 1 и число лет от 1 до 1000.</source>
        <translation>Для вибору «дешевше за N років» введіть градусо-доби та ціну енергії (додатні числа, наприклад 3500 і 2,64), ККД більше 0 і не більше 1 та кількість років від 1 до 1000.</translation>
    </message>
    <message>
        <source>Окупаемость первого варианта: %1</source>
        <translation>Окупність першого варіанта: %1</translation>
    </message>
    <message>
        <source>только без накопления влаги</source>
        <translation>лише без накопичення вологи</translation>
    </message>
    <message>
        <source>Отброшены из-за влаги материалы: %1 из %2</source>
        <translation>Відкинуто через вологу матеріали: %1 з %2</translation>
    </message>
    <message numerus="yes">
        <source>дешевле за %n лет</source>
        <translation>
            <numerusform>дешевше за %n рік</numerusform>
            <numerusform>дешевше за %n роки</numerusform>
            <numerusform>дешевше за %n років</numerusform>
        </translation>
    </message>
    <message>
        <source>Влагу не проверить: у слоя «%1» не задана паропроницаемость μ</source>
        <translation>Вологу не перевірити: у шару «%1» не задано паропроникність μ</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Таблиця</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Графік</translation>
    </message>
</context>
<context>
    <name>wallcalc::MaterialsEditor</name>
    <message>
        <source>Стеновые материалы: редактирование</source>
        <translation>Стінові матеріали: редагування</translation>
    </message>
    <message>
        <source>Добавить новый</source>
        <translation>Додати новий</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Найменування</translation>
    </message>
    <message>
        <source>λ, Вт/м * K</source>
        <translation>λ, Вт/м * K</translation>
    </message>
    <message>
        <source>Толщина, мм</source>
        <translation>Товщина, мм</translation>
    </message>
    <message>
        <source>ρ, кг/м³</source>
        <translation>ρ, кг/м³</translation>
    </message>
    <message>
        <source>Масса, кг/м²</source>
        <translation>Маса, кг/м²</translation>
    </message>
    <message>
        <source>Стоимость, грн</source>
        <translation>Вартість, грн</translation>
    </message>
    <message>
        <source>Введите коэфициент теплопроводности (целая и дробная части отделяются точкой)</source>
        <translation>Введіть коефіцієнт теплопровідності (ціла і дробова частини відокремлюються крапкою)</translation>
    </message>
    <message>
        <source>Введите через запятую все возможные значения толщины</source>
        <translation>Введіть через кому всі можливі значення товщини</translation>
    </message>
    <message>
        <source>Введите плотность</source>
        <translation>Введіть щільність</translation>
    </message>
    <message>
        <source>Активируйте ввод массы для данной позиции (деактивирует ввод плотности)</source>
        <translation>Увімкніть введення маси для цієї позиції (вимикає введення щільності)</translation>
    </message>
    <message>
        <source>Введите массу (целая и дробная части отделяются точкой)</source>
        <translation>Введіть масу (ціла і дробова частини відокремлюються крапкою)</translation>
    </message>
    <message>
        <source>Введите стоимость</source>
        <translation>Введіть вартість</translation>
    </message>
    <message>
        <source>μ</source>
        <translation>μ</translation>
    </message>
    <message>
        <source>Паропроницаемость μ, мг/(м·ч·Па) (целая и дробная части отделяются точкой)</source>
        <translation>Паропроникність μ, мг/(м·год·Па) (ціла і дробова частини відокремлюються крапкою)</translation>
    </message>
    <message>
        <source>Запас, %</source>
        <translation>Запас, %</translation>
    </message>
    <message>
        <source>Упаковка</source>
        <translation>Упаковка</translation>
    </message>
    <message>
        <source>Назв. уп.</source>
        <translation>Назва уп.</translation>
    </message>
    <message>
        <source>Запас на подрезку и бой, % (целая и дробная части отделяются точкой)</source>
        <translation>Запас на підрізання і бій, % (ціла і дробова частини відокремлюються крапкою)</translation>
    </message>
    <message>
        <source>Количество в одной упаковке, в единицах цены (целая и дробная части отделяются точкой)</source>
        <translation>Кількість в одній упаковці, в одиницях ціни (ціла і дробова частини відокремлюються крапкою)</translation>
    </message>
    <message>
        <source>Название упаковки: уп., поддон, рулон (если пусто — уп.)</source>
        <translation>Назва упаковки: уп., піддон, рулон (якщо порожньо — уп.)</translation>
    </message>
</context>
<context>
    <name>wallcalc::MoistureWindow</name>
    <message>
        <source>внутри, °C</source>
        <translation>всередині, °C</translation>
    </message>
    <message>
        <source>φ, %</source>
        <translation>φ, %</translation>
    </message>
    <message>
        <source>снаружи, °C</source>
        <translation>ззовні, °C</translation>
    </message>
    <message>
        <source>часов</source>
        <translation>годин</translation>
    </message>
    <message>
        <source>воздух, °C</source>
        <translation>повітря, °C</translation>
    </message>
    <message>
        <source>Влажностный режим</source>
        <translation>Вологісний режим</translation>
    </message>
    <message>
        <source>Зима:</source>
        <translation>Зима:</translation>
    </message>
    <message>
        <source>Лето:</source>
        <translation>Літо:</translation>
    </message>
    <message>
        <source>первый слой снаружи</source>
        <translation>перший шар ззовні</translation>
    </message>
    <message>
        <source>Климат задан неверно: «%1»</source>
        <translation>Клімат задано неправильно: «%1»</translation>
    </message>
    <message>
        <source>Текущая стена не рассчитывается: %1</source>
        <translation>Поточна стіна не розраховується: %1</translation>
    </message>
    <message>
        <source>Итог: %1</source>
        <translation>Підсумок: %1</translation>
    </message>
    <message>
        <source>Конденсат за зиму Mc = %1 кг/м², высыхание за лето Mev = %2 кг/м²; R = %3 м²·К/Вт</source>
        <translation>Конденсат за зиму Mc = %1 кг/м², висихання за літо Mev = %2 кг/м²; R = %3 м²·К/Вт</translation>
    </message>
    <message>
        <source>Стена записывается изнутри наружу. Отметьте для этой стены, если ее строки начинаются снаружи</source>
        <translation>Стіна записується зсередини назовні. Позначте для цієї стіни, якщо її рядки починаються ззовні</translation>
    </message>
</context>
<context>
    <name>wallcalc::ProgramClaim</name>
    <message numerus="yes">
        <source>Папка данных &quot;%1&quot; занята программой на компьютере &quot;%2&quot;. Закройте программу там и запустите эту снова. Если тот компьютер выключился, не закрыв программу, папка освободится через %n минут.</source>
        <translation>
            <numerusform>Папка даних &quot;%1&quot; зайнята програмою на комп’ютері &quot;%2&quot;. Закрийте програму там і запустіть цю знову. Якщо той комп’ютер вимкнувся, не закривши програму, папка звільниться через %n хвилину.</numerusform>
            <numerusform>Папка даних &quot;%1&quot; зайнята програмою на комп’ютері &quot;%2&quot;. Закрийте програму там і запустіть цю знову. Якщо той комп’ютер вимкнувся, не закривши програму, папка звільниться через %n хвилини.</numerusform>
            <numerusform>Папка даних &quot;%1&quot; зайнята програмою на комп’ютері &quot;%2&quot;. Закрийте програму там і запустіть цю знову. Якщо той комп’ютер вимкнувся, не закривши програму, папка звільниться через %n хвилин.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>wallcalc::SheetViewer</name>
    <message>
        <source>Просмотр</source>
        <translation>Перегляд</translation>
    </message>
    <message>
        <source>Увеличить</source>
        <translation>Збільшити</translation>
    </message>
    <message>
        <source>Уменьшить</source>
        <translation>Зменшити</translation>
    </message>
    <message>
        <source>Подогнать под размер окна</source>
        <translation>Підігнати до розміру вікна</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>wallcalc::StartWindow</name>
    <message>
        <source>Редактирование списка материалов</source>
        <translation>Редагування списку матеріалів</translation>
    </message>
    <message>
        <source>Редактирование видов работ</source>
        <translation>Редагування видів робіт</translation>
    </message>
    <message>
        <source>Расчет стены</source>
        <translation>Розрахунок стіни</translation>
    </message>
    <message>
        <source>Смета дома</source>
        <translation>Кошторис будинку</translation>
    </message>
</context>
<context>
    <name>wallcalc::TownChooser</name>
    <message>
        <source>Город:</source>
        <translation>Місто:</translation>
    </message>
    <message>
        <source>Город Украины: его градусо-сутки по ДСТУ-Н Б В.1.1-27:2010, D = (θв − t_оп) · z</source>
        <translation>Місто України: його градусо-доби за ДСТУ-Н Б В.1.1-27:2010, D = (θв − t_оп) · z</translation>
    </message>
    <message>
        <source>Внутри, °C:</source>
        <translation>Усередині, °C:</translation>
    </message>
    <message>
        <source>Температура воздуха внутри θв, от 16 до 25 °C: по ней считаются градусо-сутки</source>
        <translation>Температура повітря всередині θв, від 16 до 25 °C: за нею обчислюються градусо-доби</translation>
    </message>
</context>
<context>
    <name>wallcalc::WorksEditor</name>
    <message>
        <source>Стоимость работ</source>
        <translation>Вартість робіт</translation>
    </message>
    <message>
        <source>Добавить новый вид</source>
        <translation>Додати новий вид</translation>
    </message>
    <message>
        <source>Вид работ</source>
        <translation>Вид робіт</translation>
    </message>
    <message>
        <source>Стоимость, грн/м²</source>
        <translation>Вартість, грн/м²</translation>
    </message>
    <message>
        <source>Введите стоимость работ</source>
        <translation>Введіть вартість робіт</translation>
    </message>
</context>
</TS>
