<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>ag_title</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Agenda management</source>
        <extracomment>zh: 议程管理</extracomment>
        <translation>Gestión del orden del día</translation>
    </message>
</context>
<context>
    <name>ag_tab_info</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Meeting information</source>
        <extracomment>zh: 会议信息</extracomment>
        <translation>Información de la reunión</translation>
    </message>
</context>
<context>
    <name>ag_tab_schedule</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Schedule</source>
        <extracomment>zh: 会议日程</extracomment>
        <translation>Programa</translation>
    </message>
</context>
<context>
    <name>ag_tab_projection</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Projection items</source>
        <extracomment>zh: 投影项目</extracomment>
        <translation>Proyecciones</translation>
    </message>
</context>
<context>
    <name>ag_tab_vote</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Vote items</source>
        <extracomment>zh: 表决项目</extracomment>
        <translation>Votaciones</translation>
    </message>
</context>
<context>
    <name>ag_tab_signin</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Sign-in items</source>
        <extracomment>zh: 签到项目</extracomment>
        <translation>Asistencia</translation>
    </message>
</context>
<context>
    <name>ag_tip_return</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Back to the main window</source>
        <extracomment>zh: 返回主窗口</extracomment>
        <translation>Volver a la ventana principal</translation>
    </message>
</context>
<context>
    <name>ag_new</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Add</source>
        <extracomment>zh: 添加</extracomment>
        <translation>Añadir</translation>
    </message>
</context>
<context>
    <name>ag_edit</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Edit</source>
        <extracomment>zh: 编辑</extracomment>
        <translation>Editar</translation>
    </message>
</context>
<context>
    <name>ag_del</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Delete</source>
        <extracomment>zh: 删除</extracomment>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>ag_save</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Save</source>
        <extracomment>zh: 保存</extracomment>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>ag_discard</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Discard</source>
        <extracomment>zh: 放弃</extracomment>
        <translation>Descartar</translation>
    </message>
</context>
<context>
    <name>ag_up</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Move up</source>
        <extracomment>zh: 上移</extracomment>
        <translation>Subir</translation>
    </message>
</context>
<context>
    <name>ag_down</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Move down</source>
        <extracomment>zh: 下移</extracomment>
        <translation>Bajar</translation>
    </message>
</context>
<context>
    <name>ag_info_save</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Save meeting information</source>
        <extracomment>zh: 保存会议信息</extracomment>
        <translation>Guardar datos de la reunión</translation>
    </message>
</context>
<context>
    <name>ag_info_print</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Meeting notice…</source>
        <extracomment>zh: 打印会议通知…</extracomment>
        <translation>Convocatoria de la reunión…</translation>
    </message>
</context>
<context>
    <name>ag_col_sn</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>No.</source>
        <extracomment>zh: 编号</extracomment>
        <translation>N.º</translation>
    </message>
</context>
<context>
    <name>ag_col_name</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Name</source>
        <extracomment>zh: 名称</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>ag_col_state</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>State</source>
        <extracomment>zh: 状态</extracomment>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>ag_col_title</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Title</source>
        <extracomment>zh: 标题</extracomment>
        <translation>Título</translation>
    </message>
</context>
<context>
    <name>ag_col_type</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Type</source>
        <extracomment>zh: 类型</extracomment>
        <translation>Tipo</translation>
    </message>
</context>
<context>
    <name>ag_info_heading</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Meeting information</source>
        <extracomment>zh: 会议信息</extracomment>
        <translation>Información de la reunión</translation>
    </message>
</context>
<context>
    <name>ag_info_title</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Title</source>
        <extracomment>zh: 会议标题</extracomment>
        <translation>Título</translation>
    </message>
</context>
<context>
    <name>ag_info_place</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Place</source>
        <extracomment>zh: 会议地点</extracomment>
        <translation>Lugar</translation>
    </message>
</context>
<context>
    <name>ag_info_members</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Participants</source>
        <extracomment>zh: 参会人员</extracomment>
        <translation>Participantes</translation>
    </message>
</context>
<context>
    <name>ag_info_notes</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Notes</source>
        <extracomment>zh: 会议说明</extracomment>
        <translation>Notas</translation>
    </message>
</context>
<context>
    <name>ag_info_start</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Starts</source>
        <extracomment>zh: 开始时间</extracomment>
        <translation>Inicio</translation>
    </message>
</context>
<context>
    <name>ag_info_end</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Ends</source>
        <extracomment>zh: 结束时间</extracomment>
        <translation>Fin</translation>
    </message>
</context>
<context>
    <name>ag_sch_list</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Meetings</source>
        <extracomment>zh: 会议列表</extracomment>
        <translation>Reuniones</translation>
    </message>
</context>
<context>
    <name>ag_sch_form</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Meeting</source>
        <extracomment>zh: 会议</extracomment>
        <translation>Reunión</translation>
    </message>
</context>
<context>
    <name>ag_sch_sn</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Number</source>
        <extracomment>zh: 会议编号</extracomment>
        <translation>Número</translation>
    </message>
</context>
<context>
    <name>ag_sch_name</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Name</source>
        <extracomment>zh: 会议名称</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>ag_colour</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Colour</source>
        <extracomment>zh: 颜色</extracomment>
        <translation>Color</translation>
    </message>
</context>
<context>
    <name>ag_choose_colour</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Colour…</source>
        <extracomment>zh: 颜色…</extracomment>
        <translation>Color…</translation>
    </message>
</context>
<context>
    <name>ag_si_list</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Sign-in items</source>
        <extracomment>zh: 签到项目</extracomment>
        <translation>Asistencia</translation>
    </message>
</context>
<context>
    <name>ag_si_form</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Sign-in item</source>
        <extracomment>zh: 签到项目</extracomment>
        <translation>Registro de asistencia</translation>
    </message>
</context>
<context>
    <name>ag_si_sn</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Number</source>
        <extracomment>zh: 编号</extracomment>
        <translation>Número</translation>
    </message>
</context>
<context>
    <name>ag_si_desc</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Description</source>
        <extracomment>zh: 说明</extracomment>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>ag_si_source</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Seats of</source>
        <extracomment>zh: 座位来源</extracomment>
        <translation>Asientos de</translation>
    </message>
</context>
<context>
    <name>ag_si_fixed</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Fixed expected number</source>
        <extracomment>zh: 固定应到人数</extracomment>
        <translation>Número previsto fijo</translation>
    </message>
</context>
<context>
    <name>ag_si_total</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Expected</source>
        <extracomment>zh: 应到人数</extracomment>
        <translation>Previstos</translation>
    </message>
</context>
<context>
    <name>ag_si_seats</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Seats that must sign in</source>
        <extracomment>zh: 应到座位</extracomment>
        <translation>Asientos que deben registrar asistencia</translation>
    </message>
</context>
<context>
    <name>ag_col_seat</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Seat</source>
        <extracomment>zh: 座位</extracomment>
        <translation>Asiento</translation>
    </message>
</context>
<context>
    <name>ag_col_unit</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Unit</source>
        <extracomment>zh: 单元</extracomment>
        <translation>Unidad</translation>
    </message>
</context>
<context>
    <name>ag_col_member</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Member</source>
        <extracomment>zh: 代表</extracomment>
        <translation>Miembro</translation>
    </message>
</context>
<context>
    <name>ag_proj</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Projection page</source>
        <extracomment>zh: 投影页面</extracomment>
        <translation>Página de proyección</translation>
    </message>
</context>
<context>
    <name>ag_proj_title</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Title</source>
        <extracomment>zh: 标题</extracomment>
        <translation>Título</translation>
    </message>
</context>
<context>
    <name>ag_show_as</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Show as</source>
        <extracomment>zh: 显示方式</extracomment>
        <translation>Mostrar como</translation>
    </message>
</context>
<context>
    <name>ag_show_text</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Text</source>
        <extracomment>zh: 文字</extracomment>
        <translation>Texto</translation>
    </message>
</context>
<context>
    <name>ag_show_pie</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Pie</source>
        <extracomment>zh: 饼图</extracomment>
        <translation>Circular</translation>
    </message>
</context>
<context>
    <name>ag_show_bars</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Bars</source>
        <extracomment>zh: 柱状图</extracomment>
        <translation>Barras</translation>
    </message>
</context>
<context>
    <name>ag_lbl_expected</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Expected label</source>
        <extracomment>zh: 应到标签</extracomment>
        <translation>Rótulo: previstos</translation>
    </message>
</context>
<context>
    <name>ag_lbl_signed</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Signed-in label</source>
        <extracomment>zh: 已到标签</extracomment>
        <translation>Rótulo: presentes</translation>
    </message>
</context>
<context>
    <name>ag_lbl_absent</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Absent label</source>
        <extracomment>zh: 未到标签</extracomment>
        <translation>Rótulo: ausentes</translation>
    </message>
</context>
<context>
    <name>ag_title_font</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Title font</source>
        <extracomment>zh: 标题字体</extracomment>
        <translation>Fuente del título</translation>
    </message>
</context>
<context>
    <name>ag_text_font</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Text font</source>
        <extracomment>zh: 正文字体</extracomment>
        <translation>Fuente del texto</translation>
    </message>
</context>
<context>
    <name>ag_font_size</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Size</source>
        <extracomment>zh: 字号</extracomment>
        <translation>Tamaño</translation>
    </message>
</context>
<context>
    <name>ag_bold</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Bold</source>
        <extracomment>zh: 粗体</extracomment>
        <translation>Negrita</translation>
    </message>
</context>
<context>
    <name>ag_back</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Background</source>
        <extracomment>zh: 背景</extracomment>
        <translation>Fondo</translation>
    </message>
</context>
<context>
    <name>ag_title_colour</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Title colour</source>
        <extracomment>zh: 标题颜色</extracomment>
        <translation>Color del título</translation>
    </message>
</context>
<context>
    <name>ag_text_colour</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Text colour</source>
        <extracomment>zh: 文字颜色</extracomment>
        <translation>Color del texto</translation>
    </message>
</context>
<context>
    <name>ag_spare_top</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Top margin</source>
        <extracomment>zh: 上边距</extracomment>
        <translation>Margen superior</translation>
    </message>
</context>
<context>
    <name>ag_spare_bottom</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Bottom margin</source>
        <extracomment>zh: 下边距</extracomment>
        <translation>Margen inferior</translation>
    </message>
</context>
<context>
    <name>ag_preview</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Preview on the projection</source>
        <extracomment>zh: 投影预览</extracomment>
        <translation>Vista previa de la proyección</translation>
    </message>
</context>
<context>
    <name>ag_v_list</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Vote items</source>
        <extracomment>zh: 表决项目</extracomment>
        <translation>Votaciones</translation>
    </message>
</context>
<context>
    <name>ag_v_form</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Vote item</source>
        <extracomment>zh: 表决项目</extracomment>
        <translation>Votación</translation>
    </message>
</context>
<context>
    <name>ag_v_name</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Name</source>
        <extracomment>zh: 名称</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>ag_v_type</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Type</source>
        <extracomment>zh: 类型</extracomment>
        <translation>Tipo</translation>
    </message>
</context>
<context>
    <name>ag_v_resolution</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Resolution</source>
        <extracomment>zh: 表决</extracomment>
        <translation>Resolución</translation>
    </message>
</context>
<context>
    <name>ag_v_election</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Election</source>
        <extracomment>zh: 选举</extracomment>
        <translation>Elección</translation>
    </message>
</context>
<context>
    <name>ag_v_rating</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Rating</source>
        <extracomment>zh: 评议</extracomment>
        <translation>Evaluación</translation>
    </message>
</context>
<context>
    <name>ag_v_choose</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Candidates</source>
        <extracomment>zh: 候选/应选</extracomment>
        <translation>Candidatos</translation>
    </message>
</context>
<context>
    <name>ag_tip_choose</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>“3--2” means: choose 2 of 3 candidates</source>
        <extracomment>zh: “3--2”表示：从 3 名候选人中选 2 名</extracomment>
        <translation>«3--2» significa: elegir 2 de 3 candidatos</translation>
    </message>
</context>
<context>
    <name>ag_tip_item_code</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Each entry is an item's number and name: “S01---Roll call” is item S01, “Roll call”</source>
        <extracomment>zh: 每项为项目编号和名称：“S01---点名签到”即编号 S01、名称“点名签到”的项目</extracomment>
        <translation>Cada entrada es el número y el nombre de un elemento: «S01---Pase de lista» es el elemento S01, «Pase de lista»</translation>
    </message>
</context>
<context>
    <name>ag_v_voters</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Voters</source>
        <extracomment>zh: 投票人</extracomment>
        <translation>Votantes</translation>
    </message>
</context>
<context>
    <name>ag_v_tick_key</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Signed in at</source>
        <extracomment>zh: 签到项目的已到人员</extracomment>
        <translation>Presentes en</translation>
    </message>
</context>
<context>
    <name>ag_v_tick_self</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Fixed number</source>
        <extracomment>zh: 固定人数</extracomment>
        <translation>Número fijo</translation>
    </message>
</context>
<context>
    <name>ag_v_named</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Named vote</source>
        <extracomment>zh: 记名表决</extracomment>
        <translation>Votación nominal</translation>
    </message>
</context>
<context>
    <name>ag_v_only_signed</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Only signed-in units</source>
        <extracomment>zh: 仅已签到单元</extracomment>
        <translation>Solo unidades presentes</translation>
    </message>
</context>
<context>
    <name>ag_v_live</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Live counts</source>
        <extracomment>zh: 实时显示</extracomment>
        <translation>Recuento en directo</translation>
    </message>
</context>
<context>
    <name>ag_v_pass</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Passed when</source>
        <extracomment>zh: 通过条件</extracomment>
        <translation>Se aprueba si</translation>
    </message>
</context>
<context>
    <name>ag_v_pass_above</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>agree rate above</source>
        <extracomment>zh: 赞成率大于</extracomment>
        <translation>porcentaje a favor superior a</translation>
    </message>
</context>
<context>
    <name>ag_v_pass_at</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>agree rate at least</source>
        <extracomment>zh: 赞成率不小于</extracomment>
        <translation>porcentaje a favor de al menos</translation>
    </message>
</context>
<context>
    <name>ag_v_threshold</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Threshold (%)</source>
        <extracomment>zh: 通过比例（%）</extracomment>
        <translation>Umbral (%)</translation>
    </message>
</context>
<context>
    <name>ag_v_results</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Result labels and colours</source>
        <extracomment>zh: 结果标签与颜色</extracomment>
        <translation>Rótulos y colores de los resultados</translation>
    </message>
</context>
<context>
    <name>ag_v_agree</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Agree</source>
        <extracomment>zh: 赞成</extracomment>
        <translation>A favor</translation>
    </message>
</context>
<context>
    <name>ag_v_abstain</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Abstain</source>
        <extracomment>zh: 弃权</extracomment>
        <translation>Abstención</translation>
    </message>
</context>
<context>
    <name>ag_v_oppose</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Oppose</source>
        <extracomment>zh: 反对</extracomment>
        <translation>En contra</translation>
    </message>
</context>
<context>
    <name>ag_v_unpress</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Not pressed</source>
        <extracomment>zh: 未按键</extracomment>
        <translation>Sin pulsar</translation>
    </message>
</context>
<context>
    <name>ag_v_candidate</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Candidate %1</source>
        <extracomment>zh: 候选人 %1</extracomment>
        <translation>Candidato %1</translation>
    </message>
</context>
<context>
    <name>ag_v_candidate1</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Candidate 1</source>
        <extracomment>zh: 候选人 1</extracomment>
        <translation>Candidato 1</translation>
    </message>
</context>
<context>
    <name>ag_v_candidate2</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Candidate 2</source>
        <extracomment>zh: 候选人 2</extracomment>
        <translation>Candidato 2</translation>
    </message>
</context>
<context>
    <name>ag_v_candidate3</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Candidate 3</source>
        <extracomment>zh: 候选人 3</extracomment>
        <translation>Candidato 3</translation>
    </message>
</context>
<context>
    <name>ag_v_candidate4</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Candidate 4</source>
        <extracomment>zh: 候选人 4</extracomment>
        <translation>Candidato 4</translation>
    </message>
</context>
<context>
    <name>ag_v_candidate5</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Candidate 5</source>
        <extracomment>zh: 候选人 5</extracomment>
        <translation>Candidato 5</translation>
    </message>
</context>
<context>
    <name>ag_v_grade1</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Grade 1</source>
        <extracomment>zh: 等级 1</extracomment>
        <translation>Nivel 1</translation>
    </message>
</context>
<context>
    <name>ag_v_grade2</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Grade 2</source>
        <extracomment>zh: 等级 2</extracomment>
        <translation>Nivel 2</translation>
    </message>
</context>
<context>
    <name>ag_v_grade3</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Grade 3</source>
        <extracomment>zh: 等级 3</extracomment>
        <translation>Nivel 3</translation>
    </message>
</context>
<context>
    <name>ag_v_grade4</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Grade 4</source>
        <extracomment>zh: 等级 4</extracomment>
        <translation>Nivel 4</translation>
    </message>
</context>
<context>
    <name>ag_v_grade5</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Grade 5</source>
        <extracomment>zh: 等级 5</extracomment>
        <translation>Nivel 5</translation>
    </message>
</context>
<context>
    <name>ag_v_tab_voting</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Voting page</source>
        <extracomment>zh: 投票页面</extracomment>
        <translation>Página de votación</translation>
    </message>
</context>
<context>
    <name>ag_v_tab_result</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Result page</source>
        <extracomment>zh: 结果页面</extracomment>
        <translation>Página de resultados</translation>
    </message>
</context>
<context>
    <name>ag_v_tab_theme</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Theme page</source>
        <extracomment>zh: 主题页面</extracomment>
        <translation>Página del tema</translation>
    </message>
</context>
<context>
    <name>ag_v_lbl_expected</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Expected label</source>
        <extracomment>zh: 应投标签</extracomment>
        <translation>Rótulo: previstos</translation>
    </message>
</context>
<context>
    <name>ag_v_lbl_voted</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Voted label</source>
        <extracomment>zh: 已投标签</extracomment>
        <translation>Rótulo: votaron</translation>
    </message>
</context>
<context>
    <name>ag_v_lbl_notvoted</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Not voted label</source>
        <extracomment>zh: 未投标签</extracomment>
        <translation>Rótulo: no votaron</translation>
    </message>
</context>
<context>
    <name>ag_v_tip_font</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Tip font</source>
        <extracomment>zh: 提示字体</extracomment>
        <translation>Fuente del aviso</translation>
    </message>
</context>
<context>
    <name>ag_v_tip_text</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Tip text</source>
        <extracomment>zh: 提示文字</extracomment>
        <translation>Texto del aviso</translation>
    </message>
</context>
<context>
    <name>ag_v_show_tip</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Show the tip page while voting</source>
        <extracomment>zh: 投票时显示提示页面</extracomment>
        <translation>Mostrar la página de aviso durante la votación</translation>
    </message>
</context>
<context>
    <name>ag_v_theme_text</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Text</source>
        <extracomment>zh: 正文</extracomment>
        <translation>Texto</translation>
    </message>
</context>
<context>
    <name>ag_v_prev_voting</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Voting</source>
        <extracomment>zh: 投票页</extracomment>
        <translation>Votación</translation>
    </message>
</context>
<context>
    <name>ag_v_prev_result</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Result</source>
        <extracomment>zh: 结果页</extracomment>
        <translation>Resultado</translation>
    </message>
</context>
<context>
    <name>ag_v_prev_tip</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Tip</source>
        <extracomment>zh: 提示页</extracomment>
        <translation>Aviso</translation>
    </message>
</context>
<context>
    <name>ag_v_prev_theme</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Theme</source>
        <extracomment>zh: 主题页</extracomment>
        <translation>Tema</translation>
    </message>
</context>
<context>
    <name>ag_v_preview</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Preview:</source>
        <extracomment>zh: 投影预览：</extracomment>
        <translation>Vista previa:</translation>
    </message>
</context>
<context>
    <name>ag_font</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Font</source>
        <extracomment>zh: 字体</extracomment>
        <translation>Fuente</translation>
    </message>
</context>
<context>
    <name>ag_notice_fail</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>The meeting notice could not be written.</source>
        <extracomment>zh: 无法生成会议通知。</extracomment>
        <translation>No se pudo generar la convocatoria de la reunión.</translation>
    </message>
</context>
<context>
    <name>ag_notice_no_program</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>The meeting notice was written, but no program opens it. It is in the temporary folder.</source>
        <extracomment>zh: 会议通知已生成，但没有可打开它的程序。文件位于临时文件夹中。</extracomment>
        <translation>La convocatoria de la reunión se generó, pero ningún programa puede abrirla. Se encuentra en la carpeta temporal.</translation>
    </message>
</context>
<context>
    <name>ag_rtf_damaged</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>The file is damaged or incomplete; what could be read was loaded.</source>
        <extracomment>zh: 文件已损坏或不完整，已载入可读取的部分。</extracomment>
        <translation>El archivo está dañado o incompleto; se cargó lo que se pudo leer.</translation>
    </message>
</context>
<context>
    <name>ag_p_list</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Projection items</source>
        <extracomment>zh: 投影项目</extracomment>
        <translation>Proyecciones</translation>
    </message>
</context>
<context>
    <name>ag_p_form</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Projection item</source>
        <extracomment>zh: 投影项目</extracomment>
        <translation>Proyección</translation>
    </message>
</context>
<context>
    <name>ag_p_title</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Title</source>
        <extracomment>zh: 标题</extracomment>
        <translation>Título</translation>
    </message>
</context>
<context>
    <name>ag_p_play</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Play when the projection starts</source>
        <extracomment>zh: 开机播放</extracomment>
        <translation>Reproducir al iniciar la proyección</translation>
    </message>
</context>
<context>
    <name>ag_p_type</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Content</source>
        <extracomment>zh: 内容</extracomment>
        <translation>Contenido</translation>
    </message>
</context>
<context>
    <name>ag_p_rich</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Rich text</source>
        <extracomment>zh: 富文本</extracomment>
        <translation>Texto enriquecido</translation>
    </message>
</context>
<context>
    <name>ag_p_picture</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Picture</source>
        <extracomment>zh: 图片</extracomment>
        <translation>Imagen</translation>
    </message>
</context>
<context>
    <name>ag_p_monitor</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Monitor</source>
        <extracomment>zh: 显示器</extracomment>
        <translation>Monitor</translation>
    </message>
</context>
<context>
    <name>ag_p_load</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Choose picture…</source>
        <extracomment>zh: 选择图片…</extracomment>
        <translation>Elegir imagen…</translation>
    </message>
</context>
<context>
    <name>ag_p_full</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Full screen here</source>
        <extracomment>zh: 本机全屏</extracomment>
        <translation>Pantalla completa aquí</translation>
    </message>
</context>
<context>
    <name>ag_p_out</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Project</source>
        <extracomment>zh: 投影输出</extracomment>
        <translation>Proyectar</translation>
    </message>
</context>
<context>
    <name>ag_p_show</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Show projection</source>
        <extracomment>zh: 显示投影</extracomment>
        <translation>Mostrar proyección</translation>
    </message>
</context>
<context>
    <name>ag_p_hide</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Hide projection</source>
        <extracomment>zh: 隐藏投影</extracomment>
        <translation>Ocultar proyección</translation>
    </message>
</context>
<context>
    <name>ag_p_preview</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Content</source>
        <extracomment>zh: 内容预览</extracomment>
        <translation>Contenido</translation>
    </message>
</context>
<context>
    <name>ag_p_menu_centre</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Centre</source>
        <extracomment>zh: 居中</extracomment>
        <translation>Centrar</translation>
    </message>
</context>
<context>
    <name>ag_p_menu_left</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Align left</source>
        <extracomment>zh: 左对齐</extracomment>
        <translation>Alinear a la izquierda</translation>
    </message>
</context>
<context>
    <name>ag_p_menu_right</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Align right</source>
        <extracomment>zh: 右对齐</extracomment>
        <translation>Alinear a la derecha</translation>
    </message>
</context>
<context>
    <name>ag_p_menu_bullet</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Bullets</source>
        <extracomment>zh: 项目符号</extracomment>
        <translation>Viñetas</translation>
    </message>
</context>
<context>
    <name>ag_p_menu_load</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Load RTF file…</source>
        <extracomment>zh: 载入 RTF 文件…</extracomment>
        <translation>Cargar archivo RTF…</translation>
    </message>
</context>
<context>
    <name>ag_p_menu_save</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Save as RTF file…</source>
        <extracomment>zh: 另存为 RTF 文件…</extracomment>
        <translation>Guardar como archivo RTF…</translation>
    </message>
</context>
<context>
    <name>ag_p_menu_back</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Background colour…</source>
        <extracomment>zh: 背景颜色…</extracomment>
        <translation>Color de fondo…</translation>
    </message>
</context>
<context>
    <name>ag_p_menu_font</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Font…</source>
        <extracomment>zh: 字体…</extracomment>
        <translation>Fuente…</translation>
    </message>
</context>
<context>
    <name>ag_search_prompt</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Search number, name…</source>
        <extracomment>zh: 搜索编号、名称…</extracomment>
        <translation>Buscar número, nombre…</translation>
    </message>
</context>
<context>
    <name>ag_search_acc</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Search the item list</source>
        <extracomment>zh: 搜索条目列表</extracomment>
        <translation>Buscar en la lista de elementos</translation>
    </message>
</context>
<context>
    <name>ag_search_tip</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Shows the items whose number, name, description or state contain the text (Ctrl+F; Esc clears)</source>
        <extracomment>zh: 显示编号、名称、描述或状态包含此文字的条目（Ctrl+F；Esc 清除）</extracomment>
        <translation>Muestra los elementos cuyo número, nombre, descripción o estado contienen el texto (Ctrl+F; Esc lo borra)</translation>
    </message>
</context>
<context>
    <name>note_undo</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <location filename="../MeetMember.xml"/>
        <source>Undo</source>
        <extracomment>zh: 撤销</extracomment>
        <translation>Deshacer</translation>
    </message>
</context>
<context>
    <name>note_undo_tip</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Puts the deleted items back (Ctrl+Z)</source>
        <extracomment>zh: 恢复刚删除的条目（Ctrl+Z）</extracomment>
        <translation>Restaura los elementos eliminados (Ctrl+Z)</translation>
    </message>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Puts the deleted members back (Ctrl+Z)</source>
        <extracomment>zh: 恢复刚删除的人员（Ctrl+Z）</extracomment>
        <translation>Restaura los miembros eliminados (Ctrl+Z)</translation>
    </message>
</context>
<context>
    <name>ag_txt_saved</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>%1 saved</source>
        <extracomment>zh: %1 已保存</extracomment>
        <translation>Se guardó %1</translation>
    </message>
</context>
<context>
    <name>ag_txt_info_saved</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Meeting information saved</source>
        <extracomment>zh: 会议信息已保存</extracomment>
        <translation>Información de la reunión guardada</translation>
    </message>
</context>
<context>
    <name>ag_txt_deleted</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>%1 item(s) deleted</source>
        <extracomment>zh: 已删除 %1 个条目</extracomment>
        <translation>%1 elemento(s) eliminado(s)</translation>
    </message>
</context>
<context>
    <name>ag_txt_restored</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>%1 item(s) restored</source>
        <extracomment>zh: 已恢复 %1 个条目</extracomment>
        <translation>%1 elemento(s) restaurado(s)</translation>
    </message>
</context>
<context>
    <name>ag_txt_undo_stale</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>The items changed after the delete: nothing was put back.</source>
        <extracomment>zh: 删除后条目已有改动，未恢复。</extracomment>
        <translation>Los elementos cambiaron después de la eliminación: no se restauró nada.</translation>
    </message>
</context>
<context>
    <name>ag_txt_save_needs_change</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Change a field to save</source>
        <extracomment>zh: 修改内容后才能保存</extracomment>
        <translation>Modifique un campo para poder guardar</translation>
    </message>
</context>
<context>
    <name>ag_txt_save_needs_seats</name>
    <message>
        <location filename="../AgendaManage1.xml"/>
        <source>Choose the seats that vote</source>
        <extracomment>zh: 请选择参加表决的座位</extracomment>
        <translation>Elija los asientos que votan</translation>
    </message>
</context>
<context>
    <name>agmct_state_speak</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>● Speaking</source>
        <extracomment>zh: ● 正在发言</extracomment>
        <translation>● Hablando</translation>
    </message>
</context>
<context>
    <name>agmct_state_request</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>✋ Requesting to speak</source>
        <extracomment>zh: ✋ 申请发言</extracomment>
        <translation>✋ Solicita la palabra</translation>
    </message>
</context>
<context>
    <name>agmct_state_idle</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>Microphone closed</source>
        <extracomment>zh: 话筒关闭</extracomment>
        <translation>Micrófono cerrado</translation>
    </message>
</context>
<context>
    <name>agmct_state_absent</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>✕ Unit not present</source>
        <extracomment>zh: ✕ 单元不在线</extracomment>
        <translation>✕ Unidad no conectada</translation>
    </message>
</context>
<context>
    <name>agmct_txt_track</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>Camera to this unit</source>
        <extracomment>zh: 摄像机对准</extracomment>
        <translation>Cámara a esta unidad</translation>
    </message>
</context>
<context>
    <name>agmct_txt_overview</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>Overview</source>
        <extracomment>zh: 全景</extracomment>
        <translation>Vista general</translation>
    </message>
</context>
<context>
    <name>agmct_txt_resign</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>Sign in again</source>
        <extracomment>zh: 补签到</extracomment>
        <translation>Registrar de nuevo</translation>
    </message>
</context>
<context>
    <name>agmct_txt_plus_minute</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>+1 min</source>
        <extracomment>zh: +1 分钟</extracomment>
        <translation>+1 min</translation>
    </message>
</context>
<context>
    <name>agmct_tip_plus_minute</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>One more minute for this speaker</source>
        <extracomment>zh: 为此发言人延长一分钟</extracomment>
        <translation>Un minuto más para este orador</translation>
    </message>
</context>
<context>
    <name>agmct_txt_levels</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>Levels</source>
        <extracomment>zh: 音量</extracomment>
        <translation>Niveles</translation>
    </message>
</context>
<context>
    <name>agmct_txt_mic</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>Microphone</source>
        <extracomment>zh: 话筒</extracomment>
        <translation>Micrófono</translation>
    </message>
</context>
<context>
    <name>agmct_txt_phone</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>Earphone</source>
        <extracomment>zh: 耳机</extracomment>
        <translation>Auricular</translation>
    </message>
</context>
<context>
    <name>agmct_txt_deli</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>Loudspeaker</source>
        <extracomment>zh: 扬声器</extracomment>
        <translation>Altavoz</translation>
    </message>
</context>
<context>
    <name>acc_unit_popup</name>
    <message>
        <location filename="../AgendarMemCont.xml"/>
        <source>Seat unit</source>
        <extracomment>zh: 座位单元</extracomment>
        <translation>Unidad del asiento</translation>
    </message>
</context>
<context>
    <name>api_title</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>Remote control</source>
        <extracomment>zh: 远程控制</extracomment>
        <translation>Control remoto</translation>
    </message>
</context>
<context>
    <name>api_enabled</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>Allow remote control, the hall view page and the chairman's console</source>
        <extracomment>zh: 允许远程控制、会场视图页面和主席控制台</extracomment>
        <translation>Permitir el control remoto, la página de vista de la sala y la consola del presidente</translation>
    </message>
</context>
<context>
    <name>api_address</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>Listen address</source>
        <extracomment>zh: 监听地址</extracomment>
        <translation>Dirección de escucha</translation>
    </message>
</context>
<context>
    <name>api_port</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>Port</source>
        <extracomment>zh: 端口</extracomment>
        <translation>Puerto</translation>
    </message>
</context>
<context>
    <name>api_hint_address</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>127.0.0.1 accepts this computer only; 0.0.0.0 accepts every network.</source>
        <extracomment>zh: 127.0.0.1 仅接受本机；0.0.0.0 接受所有网络。</extracomment>
        <translation>127.0.0.1 acepta solo este equipo; 0.0.0.0 acepta todas las redes.</translation>
    </message>
</context>
<context>
    <name>api_token_full</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>Control token</source>
        <extracomment>zh: 控制令牌</extracomment>
        <translation>Token de control</translation>
    </message>
</context>
<context>
    <name>api_token_read</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>Hall view token</source>
        <extracomment>zh: 会场视图令牌</extracomment>
        <translation>Token de vista de la sala</translation>
    </message>
</context>
<context>
    <name>api_new_token</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>New control token</source>
        <extracomment>zh: 新建控制令牌</extracomment>
        <translation>Nuevo token de control</translation>
    </message>
</context>
<context>
    <name>api_new_read</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>New hall view token</source>
        <extracomment>zh: 新建会场视图令牌</extracomment>
        <translation>Nuevo token de vista de la sala</translation>
    </message>
</context>
<context>
    <name>api_token_chair</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>Chair token</source>
        <extracomment>zh: 主席令牌</extracomment>
        <translation>Token del presidente</translation>
    </message>
</context>
<context>
    <name>api_new_chair</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>New chair token</source>
        <extracomment>zh: 新建主席令牌</extracomment>
        <translation>Nuevo token del presidente</translation>
    </message>
</context>
<context>
    <name>api_token_set</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>Set</source>
        <extracomment>zh: 已设置</extracomment>
        <translation>Definido</translation>
    </message>
</context>
<context>
    <name>api_token_none</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>None yet</source>
        <extracomment>zh: 尚未设置</extracomment>
        <translation>Aún ninguno</translation>
    </message>
</context>
<context>
    <name>api_shown_once</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>New tokens (shown only now: copy them before saving)</source>
        <extracomment>zh: 新令牌（仅显示这一次，请在保存前复制）</extracomment>
        <translation>Tokens nuevos (solo se muestran ahora: cópielos antes de guardar)</translation>
    </message>
</context>
<context>
    <name>api_bad_address</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>The listen address is not an IP address.</source>
        <extracomment>zh: 监听地址不是有效的 IP 地址。</extracomment>
        <translation>La dirección de escucha no es una dirección IP.</translation>
    </message>
</context>
<context>
    <name>api_bad_port</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>The port must be a number from 1 to 65535.</source>
        <extracomment>zh: 端口必须是 1 到 65535 之间的数字。</extracomment>
        <translation>El puerto debe ser un número del 1 al 65535.</translation>
    </message>
</context>
<context>
    <name>api_refusals</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>Last refusals (newest first)</source>
        <extracomment>zh: 最近的拒绝记录（最新的在前）</extracomment>
        <translation>Últimos rechazos (el más reciente primero)</translation>
    </message>
</context>
<context>
    <name>api_refused_none</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>None</source>
        <extracomment>zh: 无</extracomment>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>api_refused_token</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>wrong token</source>
        <extracomment>zh: 令牌错误</extracomment>
        <translation>token incorrecto</translation>
    </message>
</context>
<context>
    <name>api_refused_locked</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>too many wrong tokens: address locked out for a minute</source>
        <extracomment>zh: 错误令牌过多：该地址被锁定一分钟</extracomment>
        <translation>demasiados tokens incorrectos: dirección bloqueada durante un minuto</translation>
    </message>
</context>
<context>
    <name>api_refused_origin</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>web page of another origin</source>
        <extracomment>zh: 来自其他来源的网页</extracomment>
        <translation>página web de otro origen</translation>
    </message>
</context>
<context>
    <name>api_refused_large</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>request too large</source>
        <extracomment>zh: 请求过大</extracomment>
        <translation>petición demasiado grande</translation>
    </message>
</context>
<context>
    <name>api_refused_time</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>not received or authenticated in time</source>
        <extracomment>zh: 未在规定时间内收到请求或完成认证</extracomment>
        <translation>no recibida o no autenticada a tiempo</translation>
    </message>
</context>
<context>
    <name>api_refused_crowded</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>closed: too many unauthenticated connections</source>
        <extracomment>zh: 已关闭：未认证的连接过多</extracomment>
        <translation>cerrada: demasiadas conexiones sin autenticar</translation>
    </message>
</context>
<context>
    <name>api_refused_full</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>too many connected clients</source>
        <extracomment>zh: 已连接的客户端过多</extracomment>
        <translation>demasiados clientes conectados</translation>
    </message>
</context>
<context>
    <name>api_save</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>Save</source>
        <extracomment>zh: 保存</extracomment>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>api_cancel</name>
    <message>
        <location filename="../ApiSettings.xml"/>
        <source>Cancel</source>
        <extracomment>zh: 取消</extracomment>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>cfgadr_title</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Unit addresses</source>
        <extracomment>zh: 单元编址</extracomment>
        <translation>Direcciones de las unidades</translation>
    </message>
</context>
<context>
    <name>cfgadr_tip_return</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Back to the main window</source>
        <extracomment>zh: 返回主窗口</extracomment>
        <translation>Volver a la ventana principal</translation>
    </message>
</context>
<context>
    <name>cfgadr_txt_steps</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Numbering</source>
        <extracomment>zh: 编址</extracomment>
        <translation>Numeración</translation>
    </message>
</context>
<context>
    <name>acc_cfgadr_progress</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Numbering progress</source>
        <extracomment>zh: 编址进度</extracomment>
        <translation>Progreso de la numeración</translation>
    </message>
</context>
<context>
    <name>cfgadr_txt_how</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Start the numbering, then press the microphone key of each unit in turn: delegates get 1, 2, 3 … and chairmen 501, 502 … in the order of the presses. End the numbering when every unit has its address.</source>
        <extracomment>zh: 开始编址后，依次按下每个单元的话筒键：代表机按顺序获得 1、2、3 …，主席机获得 501、502 …。所有单元编址完成后结束编址。</extracomment>
        <translation>Inicie la numeración y pulse por turno la tecla de micrófono de cada unidad: los delegados reciben 1, 2, 3 … y los presidentes 501, 502 … según el orden de las pulsaciones. Finalice la numeración cuando todas las unidades tengan su dirección.</translation>
    </message>
</context>
<context>
    <name>cfgadr_btn_renew</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Number all units anew</source>
        <extracomment>zh: 全部重新编址</extracomment>
        <translation>Renumerar todas las unidades</translation>
    </message>
</context>
<context>
    <name>cfgadr_btn_new</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Number further units</source>
        <extracomment>zh: 追加编址</extracomment>
        <translation>Numerar más unidades</translation>
    </message>
</context>
<context>
    <name>cfgadr_btn_end</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>End numbering</source>
        <extracomment>zh: 结束编址</extracomment>
        <translation>Finalizar numeración</translation>
    </message>
</context>
<context>
    <name>cfgadr_tip_renew</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Every unit loses its address and is numbered again as its key is pressed.</source>
        <extracomment>zh: 所有单元清除地址，按键时重新编号。</extracomment>
        <translation>Todas las unidades pierden su dirección y se numeran de nuevo al pulsar su tecla.</translation>
    </message>
</context>
<context>
    <name>cfgadr_tip_new</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Units keep their addresses; units pressed now get the next free ones.</source>
        <extracomment>zh: 已有地址保持不变，新按键的单元获得后续地址。</extracomment>
        <translation>Las unidades conservan su dirección; las que se pulsen ahora reciben las siguientes libres.</translation>
    </message>
</context>
<context>
    <name>cfgadr_tip_end</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>The central unit stores the counts and the unit table is read again.</source>
        <extracomment>zh: 主机保存单元数量，并重新读取单元状态表。</extracomment>
        <translation>La unidad central guarda los recuentos y se vuelve a leer la tabla de unidades.</translation>
    </message>
</context>
<context>
    <name>cfgadr_txt_running</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>● Numbering: press the units' keys</source>
        <extracomment>zh: ● 正在编址：请按单元按键</extracomment>
        <translation>● Numerando: pulse las teclas de las unidades</translation>
    </message>
</context>
<context>
    <name>cfgadr_txt_idle</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Not numbering</source>
        <extracomment>zh: 未在编址</extracomment>
        <translation>Sin numeración en curso</translation>
    </message>
</context>
<context>
    <name>cfgadr_txt_units</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Numbered units</source>
        <extracomment>zh: 已编址单元</extracomment>
        <translation>Unidades numeradas</translation>
    </message>
</context>
<context>
    <name>cfgadr_txt_count</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>%1</source>
        <extracomment>zh: %1</extracomment>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>cfgadr_txt_renew_ask</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Number all %1 units anew? Their current addresses are replaced.</source>
        <extracomment>zh: 为全部 %1 个单元重新编址？它们当前的地址将被替换。</extracomment>
        <translation>¿Renumerar las %1 unidades? Sus direcciones actuales se sustituirán.</translation>
    </message>
</context>
<context>
    <name>cfgadr_btn_renew_confirm</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Number anew</source>
        <extracomment>zh: 重新编址</extracomment>
        <translation>Renumerar</translation>
    </message>
</context>
<context>
    <name>cfgadr_col_addr</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Address</source>
        <extracomment>zh: 地址</extracomment>
        <translation>Dirección</translation>
    </message>
</context>
<context>
    <name>cfgadr_col_kind</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Kind</source>
        <extracomment>zh: 类型</extracomment>
        <translation>Tipo</translation>
    </message>
</context>
<context>
    <name>cfgadr_col_vip</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>VIP</source>
        <extracomment>zh: 贵宾</extracomment>
        <translation>VIP</translation>
    </message>
</context>
<context>
    <name>cfgadr_col_sign</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Sign-in</source>
        <extracomment>zh: 签到</extracomment>
        <translation>Asistencia</translation>
    </message>
</context>
<context>
    <name>cfgadr_col_speak</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Speaking</source>
        <extracomment>zh: 发言</extracomment>
        <translation>Palabra</translation>
    </message>
</context>
<context>
    <name>cfgadr_col_bit0</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Unit setting A</source>
        <extracomment>zh: 单元设置 A</extracomment>
        <translation>Ajuste de unidad A</translation>
    </message>
</context>
<context>
    <name>cfgadr_col_bit2</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Unit setting B</source>
        <extracomment>zh: 单元设置 B</extracomment>
        <translation>Ajuste de unidad B</translation>
    </message>
</context>
<context>
    <name>cfgadr_tip_bit0</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>A setting the central unit keeps for the unit (bit 0 of its flags); what it does depends on the central unit</source>
        <extracomment>zh: 主机为该单元保存的一项设置（标志位 0），其作用取决于主机</extracomment>
        <translation>Un ajuste que la unidad central guarda para la unidad (bit 0 de sus indicadores); su efecto depende de la unidad central</translation>
    </message>
</context>
<context>
    <name>cfgadr_tip_bit2</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>A setting the central unit keeps for the unit (bit 2 of its flags); what it does depends on the central unit</source>
        <extracomment>zh: 主机为该单元保存的一项设置（标志位 2），其作用取决于主机</extracomment>
        <translation>Un ajuste que la unidad central guarda para la unidad (bit 2 de sus indicadores); su efecto depende de la unidad central</translation>
    </message>
</context>
<context>
    <name>cfgadr_col_present</name>
    <message>
        <location filename="../ConfigAddr.xml"/>
        <source>Present</source>
        <extracomment>zh: 在线</extracomment>
        <translation>Conectada</translation>
    </message>
</context>
<context>
    <name>main_txt_msg_tips</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Information</source>
        <extracomment>zh: 提示</extracomment>
        <translation>Información</translation>
    </message>
</context>
<context>
    <name>main_txt_msg_err</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Error</source>
        <extracomment>zh: 错误</extracomment>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>main_txt_msg_warn</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Warning</source>
        <extracomment>zh: 警告</extracomment>
        <translation>Advertencia</translation>
    </message>
</context>
<context>
    <name>main_txt_exec_ok</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The operation was completed successfully.</source>
        <extracomment>zh: 操作成功完成。</extracomment>
        <translation>La operación se completó correctamente.</translation>
    </message>
</context>
<context>
    <name>main_txt_exec_fail</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The operation failed.</source>
        <extracomment>zh: 操作失败。</extracomment>
        <translation>La operación ha fallado.</translation>
    </message>
</context>
<context>
    <name>main_txt_SureExecQu</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Are you sure you want to do this?</source>
        <extracomment>zh: 确定要执行此操作吗？</extracomment>
        <translation>¿Está seguro de que desea realizar esta operación?</translation>
    </message>
</context>
<context>
    <name>main_txt_save</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Save as</source>
        <extracomment>zh: 另存为</extracomment>
        <translation>Guardar como</translation>
    </message>
</context>
<context>
    <name>main_txt_open</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Open</source>
        <extracomment>zh: 打开</extracomment>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>main_txt_file</name>
    <message>
        <location filename="../Main.xml"/>
        <source> file</source>
        <extracomment>zh: 文件</extracomment>
        <translation> (archivo)</translation>
    </message>
</context>
<context>
    <name>main_txt_all_pictrue</name>
    <message>
        <location filename="../Main.xml"/>
        <source>All pictures</source>
        <extracomment>zh: 所有图片</extracomment>
        <translation>Todas las imágenes</translation>
    </message>
</context>
<context>
    <name>main_txt_del</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Delete the selected entries?</source>
        <extracomment>zh: 确定删除所选条目吗？</extracomment>
        <translation>¿Eliminar las entradas seleccionadas?</translation>
    </message>
</context>
<context>
    <name>main_txt_forceground</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Overview (nobody speaking)</source>
        <extracomment>zh: 全景（无人发言）</extracomment>
        <translation>Vista general (nadie habla)</translation>
    </message>
</context>
<context>
    <name>main_txtsel_agendar</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Please choose a meeting agenda first.</source>
        <extracomment>zh: 请先选择一个会议议程。</extracomment>
        <translation>Elija primero un orden del día.</translation>
    </message>
</context>
<context>
    <name>strEditng</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Editing</source>
        <extracomment>zh: 编辑中</extracomment>
        <translation>En edición</translation>
    </message>
</context>
<context>
    <name>strRuning</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Running</source>
        <extracomment>zh: 进行中</extracomment>
        <translation>En curso</translation>
    </message>
</context>
<context>
    <name>strNoStart</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Not started</source>
        <extracomment>zh: 未开始</extracomment>
        <translation>Sin iniciar</translation>
    </message>
</context>
<context>
    <name>strFinished</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Finished</source>
        <extracomment>zh: 已结束</extracomment>
        <translation>Finalizado</translation>
    </message>
</context>
<context>
    <name>strVoteTypeXj</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Election</source>
        <extracomment>zh: 选举</extracomment>
        <translation>Elección</translation>
    </message>
</context>
<context>
    <name>strVoteTypeBj</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Resolution</source>
        <extracomment>zh: 表决</extracomment>
        <translation>Resolución</translation>
    </message>
</context>
<context>
    <name>strVoteTypePf</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Scoring</source>
        <extracomment>zh: 评分</extracomment>
        <translation>Puntuación</translation>
    </message>
</context>
<context>
    <name>strVoteTypePj</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Rating</source>
        <extracomment>zh: 评议</extracomment>
        <translation>Evaluación</translation>
    </message>
</context>
<context>
    <name>strAgShowTypeTxt</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Text</source>
        <extracomment>zh: 文字</extracomment>
        <translation>Texto</translation>
    </message>
</context>
<context>
    <name>strAgShowTypeWafer</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Pie chart</source>
        <extracomment>zh: 饼图</extracomment>
        <translation>Gráfico circular</translation>
    </message>
</context>
<context>
    <name>strAgShowTypePile</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Bar chart</source>
        <extracomment>zh: 柱状图</extracomment>
        <translation>Gráfico de barras</translation>
    </message>
</context>
<context>
    <name>strDefaulText</name>
    <message>
        <location filename="../Main.xml"/>
        <source>plays at start</source>
        <extracomment>zh: 开机播放</extracomment>
        <translation>se reproduce al inicio</translation>
    </message>
</context>
<context>
    <name>strTickMark</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Named</source>
        <extracomment>zh: 记名</extracomment>
        <translation>Nominal</translation>
    </message>
</context>
<context>
    <name>strTickMarkNo</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Anonymous</source>
        <extracomment>zh: 不记名</extracomment>
        <translation>Secreta</translation>
    </message>
</context>
<context>
    <name>strVoteTickBySign</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Voters from a sign-in</source>
        <extracomment>zh: 按签到确定投票人</extracomment>
        <translation>Votantes según un registro de asistencia</translation>
    </message>
</context>
<context>
    <name>strVoteTickTypeCustom</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Chosen voters</source>
        <extracomment>zh: 自定义投票人</extracomment>
        <translation>Votantes elegidos</translation>
    </message>
</context>
<context>
    <name>strAgreePer</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Agreed</source>
        <extracomment>zh: 赞成率</extracomment>
        <translation>A favor</translation>
    </message>
</context>
<context>
    <name>strPassPer</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Needed to pass</source>
        <extracomment>zh: 通过率</extracomment>
        <translation>Necesario para aprobar</translation>
    </message>
</context>
<context>
    <name>strPassed</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Passed</source>
        <extracomment>zh: 通过</extracomment>
        <translation>Aprobado</translation>
    </message>
</context>
<context>
    <name>strNotpass</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Not passed</source>
        <extracomment>zh: 未通过</extracomment>
        <translation>No aprobado</translation>
    </message>
</context>
<context>
    <name>strYes</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Yes</source>
        <extracomment>zh: 是</extracomment>
        <translation>Sí</translation>
    </message>
</context>
<context>
    <name>strNo</name>
    <message>
        <location filename="../Main.xml"/>
        <source>No</source>
        <extracomment>zh: 否</extracomment>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>strSexMan</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Male</source>
        <extracomment>zh: 男</extracomment>
        <translation>Hombre</translation>
    </message>
</context>
<context>
    <name>strSexWoman</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Female</source>
        <extracomment>zh: 女</extracomment>
        <translation>Mujer</translation>
    </message>
</context>
<context>
    <name>strSn</name>
    <message>
        <location filename="../Main.xml"/>
        <source>No.</source>
        <extracomment>zh: 编号</extracomment>
        <translation>N.º</translation>
    </message>
</context>
<context>
    <name>strUnitName</name>
    <message>
        <location filename="../Main.xml"/>
        <source>(no member)</source>
        <extracomment>zh: （无代表）</extracomment>
        <translation>(sin miembro)</translation>
    </message>
</context>
<context>
    <name>strPost</name>
    <message>
        <location filename="../Main.xml"/>
        <source>(no post)</source>
        <extracomment>zh: （无职务）</extracomment>
        <translation>(sin cargo)</translation>
    </message>
</context>
<context>
    <name>strDelgation</name>
    <message>
        <location filename="../Main.xml"/>
        <source>(no delegation)</source>
        <extracomment>zh: （无代表团）</extracomment>
        <translation>(sin delegación)</translation>
    </message>
</context>
<context>
    <name>strOpen</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Open microphone</source>
        <extracomment>zh: 打开话筒</extracomment>
        <translation>Abrir micrófono</translation>
    </message>
</context>
<context>
    <name>strClose</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Close microphone</source>
        <extracomment>zh: 关闭话筒</extracomment>
        <translation>Cerrar micrófono</translation>
    </message>
</context>
<context>
    <name>strEnSpeaking</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Allow speaking</source>
        <extracomment>zh: 允许发言</extracomment>
        <translation>Permitir hablar</translation>
    </message>
</context>
<context>
    <name>strDisSpeaking</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Forbid speaking</source>
        <extracomment>zh: 禁止发言</extracomment>
        <translation>Impedir hablar</translation>
    </message>
</context>
<context>
    <name>strVolLowText</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Low</source>
        <extracomment>zh: 低音</extracomment>
        <translation>Graves</translation>
    </message>
</context>
<context>
    <name>strVolMidText</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Middle</source>
        <extracomment>zh: 中音</extracomment>
        <translation>Medios</translation>
    </message>
</context>
<context>
    <name>strVolHighText</name>
    <message>
        <location filename="../Main.xml"/>
        <source>High</source>
        <extracomment>zh: 高音</extracomment>
        <translation>Agudos</translation>
    </message>
</context>
<context>
    <name>MtStrNull</name>
    <message>
        <location filename="../Main.xml"/>
        <source>No preset</source>
        <extracomment>zh: 无预置位</extracomment>
        <translation>Sin posición predefinida</translation>
    </message>
</context>
<context>
    <name>strLoginPassError</name>
    <message>
        <location filename="../Main.xml"/>
        <location filename="../login.xml"/>
        <source>The password is wrong. Please try again.</source>
        <extracomment>zh: 密码错误，请重新输入。</extracomment>
        <translation>La contraseña es incorrecta. Inténtelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>strPassLenTips</name>
    <message>
        <location filename="../Main.xml"/>
        <source>A password has at most</source>
        <extracomment>zh: 密码长度不能超过</extracomment>
        <translation>La longitud máxima de la contraseña es</translation>
    </message>
</context>
<context>
    <name>strMainVersionIsLow</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The central unit's firmware is too old for this function. Please update the central unit.</source>
        <extracomment>zh: 主机版本过低，不支持此功能，请升级主机。</extracomment>
        <translation>El firmware de la unidad central es demasiado antiguo para esta función. Actualice la unidad central.</translation>
    </message>
</context>
<context>
    <name>strAlreadyRunning</name>
    <message>
        <location filename="../Main.xml"/>
        <source>ZEL is already running with this database (process %1).</source>
        <extracomment>zh: ZEL 已在使用此数据库运行（进程 %1）。</extracomment>
        <translation>ZEL ya se está ejecutando con esta base de datos (proceso %1).</translation>
    </message>
</context>
<context>
    <name>strExecResetAck</name>
    <message>
        <location filename="../Main.xml"/>
        <source>This replaces the current data and restarts ZEL. Continue?</source>
        <extracomment>zh: 此操作将覆盖当前数据并重新启动 ZEL，是否继续？</extracomment>
        <translation>Esto sustituye los datos actuales y reinicia ZEL. ¿Desea continuar?</translation>
    </message>
</context>
<context>
    <name>strDbMadePrivate</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The database and its log files could be read by other users of this computer. ZEL has made them readable by you only.</source>
        <extracomment>zh: 数据库及其日志文件可被本机其他用户读取，ZEL 已将其改为仅您本人可读。</extracomment>
        <translation>Otros usuarios de este equipo podían leer la base de datos y sus archivos de registro. ZEL ha hecho que solo usted pueda leerlos.</translation>
    </message>
</context>
<context>
    <name>strReplaceFileAsk</name>
    <message>
        <location filename="../Main.xml"/>
        <source>%1 exists already. Replace it?</source>
        <extracomment>zh: %1 已存在，是否替换？</extracomment>
        <translation>%1 ya existe. ¿Desea sustituirlo?</translation>
    </message>
</context>
<context>
    <name>strRestoreNotFile</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The chosen item is not a regular file. The data were not replaced.</source>
        <extracomment>zh: 所选项目不是普通文件，数据未被替换。</extracomment>
        <translation>El elemento elegido no es un archivo normal. Los datos no se sustituyeron.</translation>
    </message>
</context>
<context>
    <name>strRestoreSameFile</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The chosen file is the database in use. The data were not replaced.</source>
        <extracomment>zh: 所选文件就是正在使用的数据库，数据未被替换。</extracomment>
        <translation>El archivo elegido es la base de datos en uso. Los datos no se sustituyeron.</translation>
    </message>
</context>
<context>
    <name>strRestoreNotDatabase</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The chosen file is not a database. The data were not replaced.</source>
        <extracomment>zh: 所选文件不是数据库，数据未被替换。</extracomment>
        <translation>El archivo elegido no es una base de datos. Los datos no se sustituyeron.</translation>
    </message>
</context>
<context>
    <name>strRestoreWrongPassword</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The chosen file does not open with the database password (another password, or not a ZEL database). The data were not replaced.</source>
        <extracomment>zh: 所选文件无法用数据库密码打开（密码不同或不是 ZEL 数据库），数据未被替换。</extracomment>
        <translation>El archivo elegido no se abre con la contraseña de la base de datos (tiene otra contraseña o no es una base de datos de ZEL). Los datos no se sustituyeron.</translation>
    </message>
</context>
<context>
    <name>strRestoreMissingTable</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The chosen database lacks the parameter table. The data were not replaced.</source>
        <extracomment>zh: 所选数据库缺少参数表，数据未被替换。</extracomment>
        <translation>A la base de datos elegida le falta la tabla de parámetros. Los datos no se sustituyeron.</translation>
    </message>
</context>
<context>
    <name>strRestoreBadBlock</name>
    <message>
        <location filename="../Main.xml"/>
        <source>A block stored in the chosen database has the wrong type or size. The data were not replaced.</source>
        <extracomment>zh: 所选数据库中的数据块类型或大小错误，数据未被替换。</extracomment>
        <translation>Un bloque almacenado en la base de datos elegida tiene un tipo o un tamaño incorrecto. Los datos no se sustituyeron.</translation>
    </message>
</context>
<context>
    <name>strRestoreTrailingData</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The chosen file is a database followed by data that do not belong to it (a damaged or altered backup). The data were not replaced.</source>
        <extracomment>zh: 所选文件在数据库之后还有不属于它的数据（备份已损坏或被改动），数据未被替换。</extracomment>
        <translation>El archivo elegido es una base de datos seguida de datos que no le pertenecen (copia de seguridad dañada o alterada). Los datos no se sustituyeron.</translation>
    </message>
</context>
<context>
    <name>strRestoreUnencrypted</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The chosen file is an unencrypted database, not a backup made with the database password. The data were not replaced.</source>
        <extracomment>zh: 所选文件是未加密的数据库，不是用数据库密码制作的备份，数据未被替换。</extracomment>
        <translation>El archivo elegido es una base de datos sin cifrar, no una copia de seguridad hecha con la contraseña de la base de datos. Los datos no se sustituyeron.</translation>
    </message>
</context>
<context>
    <name>strRestoreTooLarge</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The chosen file is larger than 2 GB and was not copied; no backup of ZEL is that large. The data were not replaced.</source>
        <extracomment>zh: 所选文件大于 2 GB，未复制；ZEL 的备份不会这么大。数据未被替换。</extracomment>
        <translation>El archivo elegido supera los 2 GB y no se copió; ninguna copia de seguridad de ZEL es tan grande. Los datos no se sustituyeron.</translation>
    </message>
</context>
<context>
    <name>strRestoreDamaged</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The chosen database is damaged. The data were not replaced.</source>
        <extracomment>zh: 所选数据库已损坏，数据未被替换。</extracomment>
        <translation>La base de datos elegida está dañada. Los datos no se sustituyeron.</translation>
    </message>
</context>
<context>
    <name>strGetDataFail</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The data could not be read.</source>
        <extracomment>zh: 读取数据失败。</extracomment>
        <translation>No se pudieron leer los datos.</translation>
    </message>
</context>
<context>
    <name>strSaveFail</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The data could not be saved.</source>
        <extracomment>zh: 保存数据失败。</extracomment>
        <translation>No se pudieron guardar los datos.</translation>
    </message>
</context>
<context>
    <name>strDelFail</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The entry could not be deleted.</source>
        <extracomment>zh: 删除失败。</extracomment>
        <translation>No se pudo eliminar la entrada.</translation>
    </message>
</context>
<context>
    <name>strSnIsNull</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Please enter a number.</source>
        <extracomment>zh: 编号不能为空。</extracomment>
        <translation>Introduzca un número.</translation>
    </message>
</context>
<context>
    <name>strSnEqu</name>
    <message>
        <location filename="../Main.xml"/>
        <source>This number is already in use. Please choose another one.</source>
        <extracomment>zh: 该编号已存在，请使用其他编号。</extracomment>
        <translation>Este número ya está en uso. Elija otro.</translation>
    </message>
</context>
<context>
    <name>strDiscardChange</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Discard the changes you have not saved?</source>
        <extracomment>zh: 放弃尚未保存的修改吗？</extracomment>
        <translation>¿Descartar los cambios que no ha guardado?</translation>
    </message>
</context>
<context>
    <name>strSaveOrDiscardFirst</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Please save or discard your changes first.</source>
        <extracomment>zh: 请先保存或放弃当前修改。</extracomment>
        <translation>Guarde o descarte primero los cambios.</translation>
    </message>
</context>
<context>
    <name>strNotEditInRun</name>
    <message>
        <location filename="../Main.xml"/>
        <source>A running item cannot be edited.</source>
        <extracomment>zh: 进行中的项目不能编辑。</extracomment>
        <translation>Un elemento en curso no se puede editar.</translation>
    </message>
</context>
<context>
    <name>strNotDelInRun</name>
    <message>
        <location filename="../Main.xml"/>
        <source>A running item cannot be deleted: end its run first.</source>
        <extracomment>zh: 进行中的项目不能删除：请先结束。</extracomment>
        <translation>Un elemento en curso no se puede eliminar: finalícelo primero.</translation>
    </message>
</context>
<context>
    <name>strNotRunInEdit</name>
    <message>
        <location filename="../Main.xml"/>
        <source>An item that is being edited cannot be started. Save it first.</source>
        <extracomment>zh: 编辑中的项目不能启动，请先保存。</extracomment>
        <translation>Un elemento en edición no se puede iniciar. Guárdelo primero.</translation>
    </message>
</context>
<context>
    <name>strNoStartNotRun</name>
    <message>
        <location filename="../Main.xml"/>
        <source>This item has not been started yet, so it cannot be resumed.</source>
        <extracomment>zh: 该项目尚未开始，无法继续。</extracomment>
        <translation>Este elemento aún no se ha iniciado, por lo que no se puede reanudar.</translation>
    </message>
</context>
<context>
    <name>strFinishedEditCanClearResult</name>
    <message>
        <location filename="../Main.xml"/>
        <source>This item is finished. Editing it clears its results. Continue?</source>
        <extracomment>zh: 该项目已结束，编辑将清除其结果，是否继续？</extracomment>
        <translation>Este elemento ha finalizado. Si lo edita, se borrarán sus resultados. ¿Desea continuar?</translation>
    </message>
</context>
<context>
    <name>strAllSignedNoSign</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Everybody has signed in already.</source>
        <extracomment>zh: 所有人员均已签到。</extracomment>
        <translation>Todos han registrado ya su asistencia.</translation>
    </message>
</context>
<context>
    <name>strLastCardThisNoncard</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The last sign-in used cards, this one uses keys. Continue?</source>
        <extracomment>zh: 上次为刷卡签到，本次为按键签到，是否继续？</extracomment>
        <translation>El último registro de asistencia se hizo con tarjetas; este se hace con teclas. ¿Desea continuar?</translation>
    </message>
</context>
<context>
    <name>strLastNonardThiscard</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The last sign-in used keys, this one uses cards. Continue?</source>
        <extracomment>zh: 上次为按键签到，本次为刷卡签到，是否继续？</extracomment>
        <translation>El último registro de asistencia se hizo con teclas; este se hace con tarjetas. ¿Desea continuar?</translation>
    </message>
</context>
<context>
    <name>strSignNumIsZero</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The expected number of attendees must not be 0.</source>
        <extracomment>zh: 应到人数不能为 0。</extracomment>
        <translation>El número previsto de asistentes no puede ser 0.</translation>
    </message>
</context>
<context>
    <name>strBigRightTotalNum</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The expected number is larger than the number of ticked seats; it was set to that number.</source>
        <extracomment>zh: 应到人数大于已选人数，已改为已选人数。</extracomment>
        <translation>El número previsto era mayor que el de asientos marcados; se ha ajustado a ese número.</translation>
    </message>
</context>
<context>
    <name>strSelOneSignin</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Please choose a sign-in item.</source>
        <extracomment>zh: 请选择一个签到项目。</extracomment>
        <translation>Elija un registro de asistencia.</translation>
    </message>
</context>
<context>
    <name>strEndSignTips</name>
    <message>
        <location filename="../Main.xml"/>
        <source>A sign-in is running. Please end it first.</source>
        <extracomment>zh: 签到正在进行，请先结束签到。</extracomment>
        <translation>Hay un registro de asistencia en curso. Finalícelo primero.</translation>
    </message>
</context>
<context>
    <name>strEndVoteTips</name>
    <message>
        <location filename="../Main.xml"/>
        <source>A vote is running. Please end it first.</source>
        <extracomment>zh: 表决正在进行，请先结束表决。</extracomment>
        <translation>Hay una votación en curso. Finalícela primero.</translation>
    </message>
</context>
<context>
    <name>strEndCfgadrTips</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Address configuration is running. Please end it first.</source>
        <extracomment>zh: 地址编排正在进行，请先结束编排。</extracomment>
        <translation>Hay una asignación de direcciones en curso. Finalícela primero.</translation>
    </message>
</context>
<context>
    <name>strAcsBackFile</name>
    <message>
        <location filename="../Main.xml"/>
        <source>ZEL backup</source>
        <extracomment>zh: ZEL 备份文件</extracomment>
        <translation>Copia de seguridad de ZEL</translation>
    </message>
</context>
<context>
    <name>strMeetConfigFile</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Central unit settings</source>
        <extracomment>zh: 主机参数文件</extracomment>
        <translation>Ajustes de la unidad central</translation>
    </message>
</context>
<context>
    <name>strMeetSeatConfigFile</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Seat layout</source>
        <extracomment>zh: 座位布局文件</extracomment>
        <translation>Distribución de asientos</translation>
    </message>
</context>
<context>
    <name>strMeetInfo</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Meeting notice</source>
        <extracomment>zh: 会议通知单</extracomment>
        <translation>Convocatoria de la reunión</translation>
    </message>
</context>
<context>
    <name>strMeetTitle</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Meeting</source>
        <extracomment>zh: 会议名称</extracomment>
        <translation>Reunión</translation>
    </message>
</context>
<context>
    <name>strMeetAddr</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Place</source>
        <extracomment>zh: 会议地址</extracomment>
        <translation>Lugar</translation>
    </message>
</context>
<context>
    <name>strMeetMember</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Participants</source>
        <extracomment>zh: 会议人员</extracomment>
        <translation>Participantes</translation>
    </message>
</context>
<context>
    <name>strMeetStartTime</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Starts</source>
        <extracomment>zh: 开始时间</extracomment>
        <translation>Inicio</translation>
    </message>
</context>
<context>
    <name>strMeetEndTime</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Ends</source>
        <extracomment>zh: 结束时间</extracomment>
        <translation>Fin</translation>
    </message>
</context>
<context>
    <name>strMeetNote</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Notes</source>
        <extracomment>zh: 会议说明</extracomment>
        <translation>Notas</translation>
    </message>
</context>
<context>
    <name>strMeetLeading</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Person in charge</source>
        <extracomment>zh: 负责人</extracomment>
        <translation>Responsable</translation>
    </message>
</context>
<context>
    <name>strMeetTime</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Time</source>
        <extracomment>zh: 时间</extracomment>
        <translation>Hora</translation>
    </message>
</context>
<context>
    <name>mthl_str_dele</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Delegate</source>
        <extracomment>zh: 代表</extracomment>
        <translation>Delegado</translation>
    </message>
</context>
<context>
    <name>mthl_str_chair</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Chairman</source>
        <extracomment>zh: 主席</extracomment>
        <translation>Presidente</translation>
    </message>
</context>
<context>
    <name>mthl_str_drago</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Interpreter</source>
        <extracomment>zh: 译员</extracomment>
        <translation>Intérprete</translation>
    </message>
</context>
<context>
    <name>mthl_str_name</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Name</source>
        <extracomment>zh: 姓名</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>mthl_str_defunitfont_name</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Noto Sans</source>
        <extracomment>zh: Noto Sans CJK SC</extracomment>
        <translation>Noto Sans</translation>
    </message>
</context>
<context>
    <name>cfgadr_txt_yes</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Yes</source>
        <extracomment>zh: 是</extracomment>
        <translation>Sí</translation>
    </message>
</context>
<context>
    <name>cfgadr_txt_no</name>
    <message>
        <location filename="../Main.xml"/>
        <source>No</source>
        <extracomment>zh: 否</extracomment>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>cfgadr_txt_dele</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Delegate</source>
        <extracomment>zh: 代表机</extracomment>
        <translation>Delegado</translation>
    </message>
</context>
<context>
    <name>cfgadr_txt_chair</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Chairman</source>
        <extracomment>zh: 主席机</extracomment>
        <translation>Presidente</translation>
    </message>
</context>
<context>
    <name>cfgadr_txt_wait_check</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Checking...</source>
        <extracomment>zh: 检测中...</extracomment>
        <translation>Comprobando...</translation>
    </message>
</context>
<context>
    <name>syt_str_all_unit</name>
    <message>
        <location filename="../Main.xml"/>
        <source>All units</source>
        <extracomment>zh: 全部单元</extracomment>
        <translation>Todas las unidades</translation>
    </message>
</context>
<context>
    <name>main_title</name>
    <message>
        <location filename="../Main.xml"/>
        <source>ZEL Conference Control</source>
        <extracomment>zh: ZEL 会议控制系统</extracomment>
        <translation>ZEL Control de conferencias</translation>
    </message>
</context>
<context>
    <name>main_subtitle</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Conference control</source>
        <extracomment>zh: 会议控制</extracomment>
        <translation>Control de conferencias</translation>
    </message>
</context>
<context>
    <name>main_nav_prepare</name>
    <message>
        <location filename="../Main.xml"/>
        <source>PREPARE</source>
        <extracomment>zh: 会前准备</extracomment>
        <translation>PREPARAR</translation>
    </message>
</context>
<context>
    <name>main_nav_meeting</name>
    <message>
        <location filename="../Main.xml"/>
        <source>MEETING</source>
        <extracomment>zh: 会议进行</extracomment>
        <translation>REUNIÓN</translation>
    </message>
</context>
<context>
    <name>main_nav_system</name>
    <message>
        <location filename="../Main.xml"/>
        <source>SYSTEM</source>
        <extracomment>zh: 系统</extracomment>
        <translation>SISTEMA</translation>
    </message>
</context>
<context>
    <name>main_btn_member_manage</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Members</source>
        <extracomment>zh: 代表管理</extracomment>
        <translation>Miembros</translation>
    </message>
</context>
<context>
    <name>main_btn_agenda_manage</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Agendas</source>
        <extracomment>zh: 议程管理</extracomment>
        <translation>Órdenes del día</translation>
    </message>
</context>
<context>
    <name>main_btn_hall_manage</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Hall layout</source>
        <extracomment>zh: 会场布局</extracomment>
        <translation>Plano de la sala</translation>
    </message>
</context>
<context>
    <name>main_btn_signin_cont</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Sign-in</source>
        <extracomment>zh: 签到控制</extracomment>
        <translation>Registro de asistencia</translation>
    </message>
</context>
<context>
    <name>main_btn_meet_cont</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Meeting control</source>
        <extracomment>zh: 会议控制</extracomment>
        <translation>Control de la reunión</translation>
    </message>
</context>
<context>
    <name>main_btn_agenda_cont</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Voting</source>
        <extracomment>zh: 表决控制</extracomment>
        <translation>Votación</translation>
    </message>
</context>
<context>
    <name>main_btn_report</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Reports</source>
        <extracomment>zh: 报表统计</extracomment>
        <translation>Informes</translation>
    </message>
</context>
<context>
    <name>main_btn_unit_check_edit</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Unit addresses</source>
        <extracomment>zh: 单元编址</extracomment>
        <translation>Direcciones de unidades</translation>
    </message>
</context>
<context>
    <name>main_btn_syssetting</name>
    <message>
        <location filename="../Main.xml"/>
        <source>System settings</source>
        <extracomment>zh: 系统设置</extracomment>
        <translation>Configuración del sistema</translation>
    </message>
</context>
<context>
    <name>main_btn_backdata</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Back up data</source>
        <extracomment>zh: 数据备份</extracomment>
        <translation>Copia de seguridad</translation>
    </message>
</context>
<context>
    <name>main_btn_restoredata</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Restore data</source>
        <extracomment>zh: 数据恢复</extracomment>
        <translation>Restaurar datos</translation>
    </message>
</context>
<context>
    <name>main_btn_user</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Operator</source>
        <extracomment>zh: 操作员</extracomment>
        <translation>Operador</translation>
    </message>
</context>
<context>
    <name>main_menu_api</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Remote control…</source>
        <extracomment>zh: 远程控制…</extracomment>
        <translation>Control remoto…</translation>
    </message>
</context>
<context>
    <name>main_menu_help</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Help (F1)</source>
        <extracomment>zh: 帮助 (F1)</extracomment>
        <translation>Ayuda (F1)</translation>
    </message>
</context>
<context>
    <name>main_menu_keys</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Keyboard shortcuts</source>
        <extracomment>zh: 键盘快捷键</extracomment>
        <translation>Atajos de teclado</translation>
    </message>
</context>
<context>
    <name>main_menu_about</name>
    <message>
        <location filename="../Main.xml"/>
        <source>About ZEL</source>
        <extracomment>zh: 关于 ZEL</extracomment>
        <translation>Acerca de ZEL</translation>
    </message>
</context>
<context>
    <name>seal_txt_ok</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Sealed %1</source>
        <extracomment>zh: 已封存 %1</extracomment>
        <translation>Sellado el %1</translation>
    </message>
</context>
<context>
    <name>seal_txt_changed</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Result does not match its seal — changed after %1?</source>
        <extracomment>zh: 结果与封存记录不符——%1 之后被改动？</extracomment>
        <translation>El resultado no coincide con su sello — ¿modificado después del %1?</translation>
    </message>
</context>
<context>
    <name>seal_txt_changed_unsealed</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Result does not match its seal — its seal is missing or damaged</source>
        <extracomment>zh: 结果与封存记录不符——封存记录缺失或已损坏</extracomment>
        <translation>El resultado no coincide con su sello — el sello falta o está dañado</translation>
    </message>
</context>
<context>
    <name>seal_txt_not_sealed</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Result not sealed</source>
        <extracomment>zh: 结果未封存</extracomment>
        <translation>Resultado no sellado</translation>
    </message>
</context>
<context>
    <name>seal_txt_missing</name>
    <message>
        <location filename="../Main.xml"/>
        <source>A result sealed on %1 is missing — deleted outside ZEL?</source>
        <extracomment>zh: %1 封存的结果不见了——在 ZEL 之外被删除？</extracomment>
        <translation>Falta un resultado sellado el %1 — ¿eliminado fuera de ZEL?</translation>
    </message>
</context>
<context>
    <name>seal_txt_untrusted</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Sealed with another key (%1)</source>
        <extracomment>zh: 由另一密钥封存（%1）</extracomment>
        <translation>Sellado con otra clave (%1)</translation>
    </message>
</context>
<context>
    <name>seal_txt_chain</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The chain of seals is damaged at seal %1: seals were removed, reordered or changed outside ZEL.</source>
        <extracomment>zh: 封存链在第 %1 条处损坏：有封存记录在 ZEL 之外被删除、调换或改动。</extracomment>
        <translation>La cadena de sellos está dañada en el sello %1: se eliminaron, reordenaron o modificaron sellos fuera de ZEL.</translation>
    </message>
</context>
<context>
    <name>seal_txt_truncated</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The chain of seals ends at seal %1, but seal %2 was made here: later seals were removed, or an older copy of the database was put in place outside ZEL.</source>
        <extracomment>zh: 封存链止于第 %1 条，但本机曾生成第 %2 条：之后的封存记录被删除，或有人在 ZEL 之外换上了较旧的数据库副本。</extracomment>
        <translation>La cadena de sellos termina en el sello %1, pero aquí se creó el sello %2: se eliminaron sellos posteriores, o fuera de ZEL se puso en su lugar una copia más antigua de la base de datos.</translation>
    </message>
</context>
<context>
    <name>seal_txt_all_ok</name>
    <message>
        <location filename="../Main.xml"/>
        <source>All results on this page match their seals.</source>
        <extracomment>zh: 本页所有结果均与封存记录一致。</extracomment>
        <translation>Todos los resultados de esta página coinciden con sus sellos.</translation>
    </message>
</context>
<context>
    <name>seal_txt_item</name>
    <message>
        <location filename="../Main.xml"/>
        <source>%1: %2</source>
        <extracomment>zh: %1：%2</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>seal_txt_no_key</name>
    <message>
        <location filename="../Main.xml"/>
        <source>There is no key to seal results with: results are stored, but not sealed. The key file zel-seal.key in the settings folder cannot be read or made; ZEL never replaces one it cannot read.</source>
        <extracomment>zh: 没有用于封存结果的密钥：结果照常保存，但未封存。设置文件夹中的密钥文件 zel-seal.key 无法读取或创建；ZEL 不会替换无法读取的密钥文件。</extracomment>
        <translation>No hay ninguna clave con la que sellar los resultados: los resultados se guardan, pero no se sellan. El archivo de clave zel-seal.key de la carpeta de ajustes no se puede leer ni crear; ZEL nunca sustituye un archivo de clave que no puede leer.</translation>
    </message>
</context>
<context>
    <name>seal_txt_start</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Some stored results do not match their seals. The Reports window shows which.</source>
        <extracomment>zh: 部分已存结果与封存记录不符。报表统计窗口列出了具体项目。</extracomment>
        <translation>Algunos resultados guardados no coinciden con sus sellos. La ventana «Informes» muestra cuáles.</translation>
    </message>
</context>
<context>
    <name>about_txt_title</name>
    <message>
        <location filename="../Main.xml"/>
        <source>About ZEL</source>
        <extracomment>zh: 关于 ZEL</extracomment>
        <translation>Acerca de ZEL</translation>
    </message>
</context>
<context>
    <name>about_txt_body</name>
    <message>
        <location filename="../Main.xml"/>
        <source>ZEL %1

Results are sealed with this installation's key (Ed25519).
Public key: %2
Fingerprint: %3

A clerk checks an exported result and the .seal file beside it with:
zel-verify FILE --key %3</source>
        <extracomment>zh: ZEL %1

结果以本机密钥（Ed25519）封存。
公钥：%2
指纹：%3

书记员用以下命令核验导出的结果及其旁边的 .seal 文件：
zel-verify 文件 --key %3</extracomment>
        <translation>ZEL %1

Los resultados se sellan con la clave de esta instalación (Ed25519).
Clave pública: %2
Huella digital: %3

Un secretario comprueba un resultado exportado y el archivo .seal que lo acompaña con:
zel-verify FILE --key %3</translation>
    </message>
</context>
<context>
    <name>about_txt_nokey</name>
    <message>
        <location filename="../Main.xml"/>
        <source>ZEL %1

There is no sealing key: results are stored, but not sealed. The key file zel-seal.key in the settings folder cannot be read or made.</source>
        <extracomment>zh: ZEL %1

没有封存密钥：结果照常保存，但未封存。设置文件夹中的密钥文件 zel-seal.key 无法读取或创建。</extracomment>
        <translation>ZEL %1

No hay clave de sellado: los resultados se guardan, pero no se sellan. El archivo de clave zel-seal.key de la carpeta de ajustes no se puede leer ni crear.</translation>
    </message>
</context>
<context>
    <name>main_txt_enter_range</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Enter a number from %1 to %2</source>
        <extracomment>zh: 请输入 %1 到 %2 之间的数字</extracomment>
        <translation>Introduzca un número del %1 al %2</translation>
    </message>
</context>
<context>
    <name>main_txt_enter_hex</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Enter two hexadecimal digits, 00 to FF</source>
        <extracomment>zh: 请输入两位十六进制数（00 到 FF）</extracomment>
        <translation>Introduzca dos dígitos hexadecimales, de 00 a FF</translation>
    </message>
</context>
<context>
    <name>main_txt_api_listen_failed</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Remote control cannot listen on this address and port: another program may use the port, or the address is not one of this computer's.</source>
        <extracomment>zh: 远程控制无法在此地址和端口上监听：端口可能已被其他程序占用，或该地址不属于本机。</extracomment>
        <translation>El control remoto no puede escuchar en esta dirección y este puerto: puede que otro programa esté usando el puerto o que la dirección no pertenezca a este equipo.</translation>
    </message>
</context>
<context>
    <name>main_menu_theme</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Theme</source>
        <extracomment>zh: 主题</extracomment>
        <translation>Tema</translation>
    </message>
</context>
<context>
    <name>main_menu_theme_light</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Light</source>
        <extracomment>zh: 浅色</extracomment>
        <translation>Claro</translation>
    </message>
</context>
<context>
    <name>main_menu_theme_dark</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Dark (dim rooms)</source>
        <extracomment>zh: 深色（暗场）</extracomment>
        <translation>Oscuro (salas con poca luz)</translation>
    </message>
</context>
<context>
    <name>main_menu_theme_contrast</name>
    <message>
        <location filename="../Main.xml"/>
        <source>High contrast</source>
        <extracomment>zh: 高对比度</extracomment>
        <translation>Alto contraste</translation>
    </message>
</context>
<context>
    <name>main_menu_lang</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Language</source>
        <extracomment>zh: 语言</extracomment>
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>main_txt_lang_restart</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The new language is shown now. The work windows opened since ZEL started show some texts in the former language until ZEL starts again. Restart ZEL now?</source>
        <extracomment>zh: 新语言已生效。启动后打开过的工作窗口中部分文字在重新启动前仍显示原语言。现在重新启动 ZEL 吗？</extracomment>
        <translation>El nuevo idioma ya se muestra. Las ventanas de trabajo abiertas desde que se inició ZEL muestran algunos textos en el idioma anterior hasta que ZEL se reinicie. ¿Desea reiniciar ZEL ahora?</translation>
    </message>
</context>
<context>
    <name>main_btn_quit</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Quit</source>
        <extracomment>zh: 退出</extracomment>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>acc_seat</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Seat %1</source>
        <extracomment>zh: 座位 %1</extracomment>
        <translation>Asiento %1</translation>
    </message>
</context>
<context>
    <name>acc_progress</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Progress</source>
        <extracomment>zh: 进度</extracomment>
        <translation>Progreso</translation>
    </message>
</context>
<context>
    <name>acc_seat_member</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Seat %1, %2</source>
        <extracomment>zh: 座位 %1，%2</extracomment>
        <translation>Asiento %1, %2</translation>
    </message>
</context>
<context>
    <name>acc_speaking</name>
    <message>
        <location filename="../Main.xml"/>
        <source>speaking</source>
        <extracomment>zh: 正在发言</extracomment>
        <translation>hablando</translation>
    </message>
</context>
<context>
    <name>acc_requesting</name>
    <message>
        <location filename="../Main.xml"/>
        <source>requesting</source>
        <extracomment>zh: 申请发言</extracomment>
        <translation>solicita la palabra</translation>
    </message>
</context>
<context>
    <name>acc_idle</name>
    <message>
        <location filename="../Main.xml"/>
        <source>idle</source>
        <extracomment>zh: 空闲</extracomment>
        <translation>inactivo</translation>
    </message>
</context>
<context>
    <name>acc_unknown</name>
    <message>
        <location filename="../Main.xml"/>
        <source>state not known</source>
        <extracomment>zh: 状态未知</extracomment>
        <translation>estado desconocido</translation>
    </message>
</context>
<context>
    <name>acc_not_present</name>
    <message>
        <location filename="../Main.xml"/>
        <source>not present</source>
        <extracomment>zh: 不在线</extracomment>
        <translation>no conectada</translation>
    </message>
</context>
<context>
    <name>acc_marked</name>
    <message>
        <location filename="../Main.xml"/>
        <source>marked</source>
        <extracomment>zh: 已标记</extracomment>
        <translation>marcado</translation>
    </message>
</context>
<context>
    <name>acc_chairman</name>
    <message>
        <location filename="../Main.xml"/>
        <source>chairman</source>
        <extracomment>zh: 主席</extracomment>
        <translation>presidente</translation>
    </message>
</context>
<context>
    <name>acc_interpreter</name>
    <message>
        <location filename="../Main.xml"/>
        <source>interpreter</source>
        <extracomment>zh: 译员</extracomment>
        <translation>intérprete</translation>
    </message>
</context>
<context>
    <name>acc_vip</name>
    <message>
        <location filename="../Main.xml"/>
        <source>VIP</source>
        <extracomment>zh: 贵宾</extracomment>
        <translation>VIP</translation>
    </message>
</context>
<context>
    <name>acc_absent</name>
    <message>
        <location filename="../Main.xml"/>
        <source>not signed in</source>
        <extracomment>zh: 未签到</extracomment>
        <translation>ausente</translation>
    </message>
</context>
<context>
    <name>acc_flagged</name>
    <message>
        <location filename="../Main.xml"/>
        <source>flagged</source>
        <extracomment>zh: 有标记</extracomment>
        <translation>señalado</translation>
    </message>
</context>
<context>
    <name>acc_pending</name>
    <message>
        <location filename="../Main.xml"/>
        <source>command on its way</source>
        <extracomment>zh: 命令发送中</extracomment>
        <translation>comando en camino</translation>
    </message>
</context>
<context>
    <name>session_txt_unit_mic</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Unit %1's microphone</source>
        <extracomment>zh: %1号单元的话筒</extracomment>
        <translation>Micrófono de la unidad %1</translation>
    </message>
</context>
<context>
    <name>session_txt_no_answer</name>
    <message>
        <location filename="../Main.xml"/>
        <source>%1: the central unit did not answer</source>
        <extracomment>zh: %1：中央单元没有应答</extracomment>
        <translation>%1: la unidad central no respondió</translation>
    </message>
</context>
<context>
    <name>session_txt_end_failed</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The end failed: press End</source>
        <extracomment>zh: 结束失败：请按“结束”</extracomment>
        <translation>No se pudo finalizar: pulse «Finalizar»</translation>
    </message>
</context>
<context>
    <name>session_txt_start_meeting</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Starting the meeting</source>
        <extracomment>zh: 开始会议</extracomment>
        <translation>Inicio de la reunión</translation>
    </message>
</context>
<context>
    <name>session_txt_stop_meeting</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Ending the meeting</source>
        <extracomment>zh: 结束会议</extracomment>
        <translation>Fin de la reunión</translation>
    </message>
</context>
<context>
    <name>session_txt_close_all</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Closing every microphone</source>
        <extracomment>zh: 关闭全部话筒</extracomment>
        <translation>Cierre de todos los micrófonos</translation>
    </message>
</context>
<context>
    <name>session_txt_allow_all</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Allowing every unit to speak</source>
        <extracomment>zh: 允许全部单元发言</extracomment>
        <translation>Permiso de palabra para todas las unidades</translation>
    </message>
</context>
<context>
    <name>session_txt_volume</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The volume</source>
        <extracomment>zh: 音量</extracomment>
        <translation>El volumen</translation>
    </message>
</context>
<context>
    <name>session_txt_discussion</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The discussion settings</source>
        <extracomment>zh: 讨论设置</extracomment>
        <translation>Los ajustes del debate</translation>
    </message>
</context>
<context>
    <name>session_txt_camera</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The camera</source>
        <extracomment>zh: 摄像机</extracomment>
        <translation>La cámara</translation>
    </message>
</context>
<context>
    <name>session_txt_camera_preset</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The camera preset</source>
        <extracomment>zh: 摄像机预置位</extracomment>
        <translation>La posición predefinida de la cámara</translation>
    </message>
</context>
<context>
    <name>session_txt_saving_mode</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The preset-saving mode</source>
        <extracomment>zh: 预置位设置模式</extracomment>
        <translation>El modo de guardado de posiciones</translation>
    </message>
</context>
<context>
    <name>session_txt_settings</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The system settings</source>
        <extracomment>zh: 系统设置</extracomment>
        <translation>Los ajustes del sistema</translation>
    </message>
</context>
<context>
    <name>session_txt_param_group</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The parameter group</source>
        <extracomment>zh: 参数组</extracomment>
        <translation>El grupo de parámetros</translation>
    </message>
</context>
<context>
    <name>strRestartFinished</name>
    <message>
        <location filename="../Main.xml"/>
        <source>“%1” has a result. Starting it again replaces that result; the old one is kept as an earlier run. Start it again?</source>
        <extracomment>zh: “%1”已有结果。重新开始将替换该结果，原结果作为以前的一次保留。是否重新开始？</extracomment>
        <translation>«%1» ya tiene un resultado. Si lo inicia de nuevo, ese resultado se sustituye; el anterior se conserva como ejecución previa. ¿Desea iniciarlo de nuevo?</translation>
    </message>
</context>
<context>
    <name>session_txt_busy</name>
    <message>
        <location filename="../Main.xml"/>
        <source>on its way to the central unit</source>
        <extracomment>zh: 正在发往中央单元</extracomment>
        <translation>en camino a la unidad central</translation>
    </message>
</context>
<context>
    <name>acc_separator</name>
    <message>
        <location filename="../Main.xml"/>
        <source>, </source>
        <extracomment>zh: ，</extracomment>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>main_tip_min</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Minimise</source>
        <extracomment>zh: 最小化</extracomment>
        <translation>Minimizar</translation>
    </message>
</context>
<context>
    <name>main_tip_max</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Maximise</source>
        <extracomment>zh: 最大化</extracomment>
        <translation>Maximizar</translation>
    </message>
</context>
<context>
    <name>main_tip_restore</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Restore</source>
        <extracomment>zh: 还原</extracomment>
        <translation>Restaurar</translation>
    </message>
</context>
<context>
    <name>main_tip_close</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Close</source>
        <extracomment>zh: 关闭</extracomment>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>main_tip_return</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Back to the main window</source>
        <extracomment>zh: 返回主界面</extracomment>
        <translation>Volver a la ventana principal</translation>
    </message>
</context>
<context>
    <name>main_welcome_title</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Welcome to ZEL</source>
        <extracomment>zh: 欢迎使用 ZEL</extracomment>
        <translation>Bienvenido a ZEL</translation>
    </message>
</context>
<context>
    <name>main_welcome_text</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Prepare members, agendas and the hall, then run the meeting from the navigation on the left.</source>
        <extracomment>zh: 在左侧导航中准备代表、议程和会场，然后开始会议。</extracomment>
        <translation>Prepare los miembros, los órdenes del día y la sala, y después dirija la reunión desde la navegación de la izquierda.</translation>
    </message>
</context>
<context>
    <name>main_card_link</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Central unit</source>
        <extracomment>zh: 会议主机</extracomment>
        <translation>Unidad central</translation>
    </message>
</context>
<context>
    <name>main_card_meeting</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Current meeting</source>
        <extracomment>zh: 当前会议</extracomment>
        <translation>Reunión actual</translation>
    </message>
</context>
<context>
    <name>main_card_units</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Units</source>
        <extracomment>zh: 单元</extracomment>
        <translation>Unidades</translation>
    </message>
</context>
<context>
    <name>main_card_mode</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Work mode</source>
        <extracomment>zh: 工作模式</extracomment>
        <translation>Modo de trabajo</translation>
    </message>
</context>
<context>
    <name>main_txt_none</name>
    <message>
        <location filename="../Main.xml"/>
        <source>—</source>
        <extracomment>zh: —</extracomment>
        <translation>—</translation>
    </message>
</context>
<context>
    <name>main_txt_not_connected</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Not connected</source>
        <extracomment>zh: 未连接</extracomment>
        <translation>No conectado</translation>
    </message>
</context>
<context>
    <name>main_txt_connected</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Connected</source>
        <extracomment>zh: 已连接</extracomment>
        <translation>Conectado</translation>
    </message>
</context>
<context>
    <name>main_txt_link_lost</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Connection lost — retrying (%1 s)</source>
        <extracomment>zh: 连接中断 — 正在重试（%1 秒）</extracomment>
        <translation>Conexión perdida — reintentando (%1 s)</translation>
    </message>
</context>
<context>
    <name>main_txt_link_reconnecting</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Reconnecting…</source>
        <extracomment>zh: 正在重新连接…</extracomment>
        <translation>Reconectando…</translation>
    </message>
</context>
<context>
    <name>main_txt_hall_unknown</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Connection lost: the state of the hall is not known</source>
        <extracomment>zh: 连接中断：会场状态未知</extracomment>
        <translation>Conexión perdida: se desconoce el estado de la sala</translation>
    </message>
</context>
<context>
    <name>main_txt_link_no_answer</name>
    <message>
        <location filename="../Main.xml"/>
        <source>The central unit does not answer; the program reconnects by itself.</source>
        <extracomment>zh: 主机没有应答，程序将自动重新连接。</extracomment>
        <translation>La unidad central no responde; el programa se reconecta automáticamente.</translation>
    </message>
</context>
<context>
    <name>main_step1_title</name>
    <message>
        <location filename="../Main.xml"/>
        <source>1  Prepare</source>
        <extracomment>zh: 1  会前准备</extracomment>
        <translation>1  Preparar</translation>
    </message>
</context>
<context>
    <name>main_step1_text</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Members, agendas, votes and the seat layout of the hall.</source>
        <extracomment>zh: 代表、议程、表决项目和会场座位布局。</extracomment>
        <translation>Miembros, órdenes del día, votaciones y distribución de asientos de la sala.</translation>
    </message>
</context>
<context>
    <name>main_step2_title</name>
    <message>
        <location filename="../Main.xml"/>
        <source>2  Run the meeting</source>
        <extracomment>zh: 2  召开会议</extracomment>
        <translation>2  Dirigir la reunión</translation>
    </message>
</context>
<context>
    <name>main_step2_text</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Sign-in, microphones and speakers, voting and the projection screen.</source>
        <extracomment>zh: 签到、话筒与发言、表决和投影显示。</extracomment>
        <translation>Registro de asistencia, micrófonos y oradores, votación y pantalla de proyección.</translation>
    </message>
</context>
<context>
    <name>main_step3_title</name>
    <message>
        <location filename="../Main.xml"/>
        <source>3  Afterwards</source>
        <extracomment>zh: 3  会后</extracomment>
        <translation>3  Después</translation>
    </message>
</context>
<context>
    <name>main_step3_text</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Reports and exports; back up the data.</source>
        <extracomment>zh: 报表与导出；备份数据。</extracomment>
        <translation>Informes y exportaciones; copia de seguridad de los datos.</translation>
    </message>
</context>
<context>
    <name>main_status_ready</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Ready</source>
        <extracomment>zh: 就绪</extracomment>
        <translation>Listo</translation>
    </message>
</context>
<context>
    <name>main_version</name>
    <message>
        <location filename="../Main.xml"/>
        <source>ZEL 0.1</source>
        <extracomment>zh: ZEL 0.1</extracomment>
        <translation>ZEL 0.1</translation>
    </message>
</context>
<context>
    <name>main_mode_0</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Idle</source>
        <extracomment>zh: 空闲</extracomment>
        <translation>Inactivo</translation>
    </message>
</context>
<context>
    <name>main_mode_1</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Card sign-in</source>
        <extracomment>zh: 刷卡签到</extracomment>
        <translation>Asistencia con tarjeta</translation>
    </message>
</context>
<context>
    <name>main_mode_2</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Key sign-in</source>
        <extracomment>zh: 按键签到</extracomment>
        <translation>Asistencia con tecla</translation>
    </message>
</context>
<context>
    <name>main_mode_3</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Card vote</source>
        <extracomment>zh: 刷卡表决</extracomment>
        <translation>Votación con tarjeta</translation>
    </message>
</context>
<context>
    <name>main_mode_4</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Key vote</source>
        <extracomment>zh: 按键表决</extracomment>
        <translation>Votación con tecla</translation>
    </message>
</context>
<context>
    <name>main_mode_5</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Meeting</source>
        <extracomment>zh: 会议</extracomment>
        <translation>Reunión</translation>
    </message>
</context>
<context>
    <name>main_mode_6</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Meeting</source>
        <extracomment>zh: 会议</extracomment>
        <translation>Reunión</translation>
    </message>
</context>
<context>
    <name>main_mode_8</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Address configuration</source>
        <extracomment>zh: 地址编排</extracomment>
        <translation>Asignación de direcciones</translation>
    </message>
</context>
<context>
    <name>main_win_meetcontrol</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Meeting control</source>
        <extracomment>zh: 会议控制</extracomment>
        <translation>Control de la reunión</translation>
    </message>
</context>
<context>
    <name>main_win_signcontrol</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Sign-in control</source>
        <extracomment>zh: 签到控制</extracomment>
        <translation>Control del registro de asistencia</translation>
    </message>
</context>
<context>
    <name>main_win_votecontrol</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Voting control</source>
        <extracomment>zh: 表决控制</extracomment>
        <translation>Control de la votación</translation>
    </message>
</context>
<context>
    <name>main_win_premeet</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Agenda management</source>
        <extracomment>zh: 议程管理</extracomment>
        <translation>Gestión del orden del día</translation>
    </message>
</context>
<context>
    <name>main_win_member</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Member management</source>
        <extracomment>zh: 代表管理</extracomment>
        <translation>Gestión de miembros</translation>
    </message>
</context>
<context>
    <name>main_win_hall</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Hall layout</source>
        <extracomment>zh: 会场布局</extracomment>
        <translation>Plano de la sala</translation>
    </message>
</context>
<context>
    <name>main_win_report</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Reports</source>
        <extracomment>zh: 报表统计</extracomment>
        <translation>Informes</translation>
    </message>
</context>
<context>
    <name>main_win_syssetting</name>
    <message>
        <location filename="../Main.xml"/>
        <source>System settings</source>
        <extracomment>zh: 系统设置</extracomment>
        <translation>Configuración del sistema</translation>
    </message>
</context>
<context>
    <name>main_win_configaddr</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Unit address configuration</source>
        <extracomment>zh: 单元地址编排</extracomment>
        <translation>Asignación de direcciones de las unidades</translation>
    </message>
</context>
<context>
    <name>main_win_subscreen</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Projection</source>
        <extracomment>zh: 投影显示</extracomment>
        <translation>Proyección</translation>
    </message>
</context>
<context>
    <name>main_btn_ok</name>
    <message>
        <location filename="../Main.xml"/>
        <source>OK</source>
        <extracomment>zh: 确定</extracomment>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>main_btn_cancel</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Cancel</source>
        <extracomment>zh: 取消</extracomment>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>main_btn_yes</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Yes</source>
        <extracomment>zh: 是</extracomment>
        <translation>Sí</translation>
    </message>
</context>
<context>
    <name>main_btn_no</name>
    <message>
        <location filename="../Main.xml"/>
        <source>No</source>
        <extracomment>zh: 否</extracomment>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>main_btn_save</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Save</source>
        <extracomment>zh: 保存</extracomment>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>main_btn_discard</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Discard</source>
        <extracomment>zh: 放弃</extracomment>
        <translation>Descartar</translation>
    </message>
</context>
<context>
    <name>main_btn_add</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Add</source>
        <extracomment>zh: 添加</extracomment>
        <translation>Añadir</translation>
    </message>
</context>
<context>
    <name>main_btn_new</name>
    <message>
        <location filename="../Main.xml"/>
        <source>New</source>
        <extracomment>zh: 新建</extracomment>
        <translation>Nuevo</translation>
    </message>
</context>
<context>
    <name>main_btn_edit</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Edit</source>
        <extracomment>zh: 编辑</extracomment>
        <translation>Editar</translation>
    </message>
</context>
<context>
    <name>main_btn_delete</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Delete</source>
        <extracomment>zh: 删除</extracomment>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>main_btn_close</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Close</source>
        <extracomment>zh: 关闭</extracomment>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>main_btn_apply</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Apply</source>
        <extracomment>zh: 应用</extracomment>
        <translation>Aplicar</translation>
    </message>
</context>
<context>
    <name>main_btn_start</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Start</source>
        <extracomment>zh: 开始</extracomment>
        <translation>Iniciar</translation>
    </message>
</context>
<context>
    <name>main_btn_stop</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Stop</source>
        <extracomment>zh: 结束</extracomment>
        <translation>Finalizar</translation>
    </message>
</context>
<context>
    <name>main_btn_pause</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Pause</source>
        <extracomment>zh: 暂停</extracomment>
        <translation>Pausar</translation>
    </message>
</context>
<context>
    <name>main_btn_resume</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Resume</source>
        <extracomment>zh: 继续</extracomment>
        <translation>Reanudar</translation>
    </message>
</context>
<context>
    <name>main_btn_import</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Import</source>
        <extracomment>zh: 导入</extracomment>
        <translation>Importar</translation>
    </message>
</context>
<context>
    <name>main_btn_export</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Export</source>
        <extracomment>zh: 导出</extracomment>
        <translation>Exportar</translation>
    </message>
</context>
<context>
    <name>main_btn_refresh</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Refresh</source>
        <extracomment>zh: 刷新</extracomment>
        <translation>Actualizar</translation>
    </message>
</context>
<context>
    <name>main_btn_search</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Search</source>
        <extracomment>zh: 搜索</extracomment>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>main_btn_browse</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Browse...</source>
        <extracomment>zh: 浏览...</extracomment>
        <translation>Examinar...</translation>
    </message>
</context>
<context>
    <name>main_btn_print</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Print</source>
        <extracomment>zh: 打印</extracomment>
        <translation>Imprimir</translation>
    </message>
</context>
<context>
    <name>main_btn_select_all</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Select all</source>
        <extracomment>zh: 全选</extracomment>
        <translation>Seleccionar todo</translation>
    </message>
</context>
<context>
    <name>main_btn_clear</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Clear</source>
        <extracomment>zh: 清空</extracomment>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>main_btn_up</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Move up</source>
        <extracomment>zh: 上移</extracomment>
        <translation>Subir</translation>
    </message>
</context>
<context>
    <name>main_btn_down</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Move down</source>
        <extracomment>zh: 下移</extracomment>
        <translation>Bajar</translation>
    </message>
</context>
<context>
    <name>main_btn_send</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Send to central unit</source>
        <extracomment>zh: 发送到主机</extracomment>
        <translation>Enviar a la unidad central</translation>
    </message>
</context>
<context>
    <name>main_btn_read</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Read from central unit</source>
        <extracomment>zh: 从主机读取</extracomment>
        <translation>Leer de la unidad central</translation>
    </message>
</context>
<context>
    <name>main_txt_loading</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Loading</source>
        <extracomment>zh: 正在加载</extracomment>
        <translation>Cargando</translation>
    </message>
</context>
<context>
    <name>main_txt_search_hint</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Search</source>
        <extracomment>zh: 搜索</extracomment>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>main_col_no</name>
    <message>
        <location filename="../Main.xml"/>
        <source>No.</source>
        <extracomment>zh: 编号</extracomment>
        <translation>N.º</translation>
    </message>
</context>
<context>
    <name>main_col_name</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Name</source>
        <extracomment>zh: 姓名</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>main_col_sex</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Sex</source>
        <extracomment>zh: 性别</extracomment>
        <translation>Sexo</translation>
    </message>
</context>
<context>
    <name>main_col_delegation</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Delegation</source>
        <extracomment>zh: 代表团</extracomment>
        <translation>Delegación</translation>
    </message>
</context>
<context>
    <name>main_col_post</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Post</source>
        <extracomment>zh: 职务</extracomment>
        <translation>Cargo</translation>
    </message>
</context>
<context>
    <name>main_col_nation</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Nationality</source>
        <extracomment>zh: 国籍</extracomment>
        <translation>Nacionalidad</translation>
    </message>
</context>
<context>
    <name>main_col_language</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Language</source>
        <extracomment>zh: 语言</extracomment>
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>main_col_seat</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Seat</source>
        <extracomment>zh: 座位号</extracomment>
        <translation>Asiento</translation>
    </message>
</context>
<context>
    <name>main_col_unit</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Unit</source>
        <extracomment>zh: 单元</extracomment>
        <translation>Unidad</translation>
    </message>
</context>
<context>
    <name>main_col_address</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Address</source>
        <extracomment>zh: 地址</extracomment>
        <translation>Dirección</translation>
    </message>
</context>
<context>
    <name>main_col_type</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Type</source>
        <extracomment>zh: 类型</extracomment>
        <translation>Tipo</translation>
    </message>
</context>
<context>
    <name>main_col_state</name>
    <message>
        <location filename="../Main.xml"/>
        <source>State</source>
        <extracomment>zh: 状态</extracomment>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>main_col_title</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Title</source>
        <extracomment>zh: 标题</extracomment>
        <translation>Título</translation>
    </message>
</context>
<context>
    <name>main_col_time</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Time</source>
        <extracomment>zh: 时间</extracomment>
        <translation>Hora</translation>
    </message>
</context>
<context>
    <name>main_col_result</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Result</source>
        <extracomment>zh: 结果</extracomment>
        <translation>Resultado</translation>
    </message>
</context>
<context>
    <name>main_col_signed</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Signed in</source>
        <extracomment>zh: 已签到</extracomment>
        <translation>Presente</translation>
    </message>
</context>
<context>
    <name>main_col_workplace</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Work place</source>
        <extracomment>zh: 工作单位</extracomment>
        <translation>Lugar de trabajo</translation>
    </message>
</context>
<context>
    <name>wait_txt_info</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Working, please wait</source>
        <extracomment>zh: 正在处理，请稍候</extracomment>
        <translation>Procesando, espere</translation>
    </message>
</context>
<context>
    <name>wait_txt_title</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Please wait</source>
        <extracomment>zh: 请稍候</extracomment>
        <translation>Espere, por favor</translation>
    </message>
</context>
<context>
    <name>logo_txt_info</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Connecting to the central unit</source>
        <extracomment>zh: 正在连接会议主机</extracomment>
        <translation>Conectando con la unidad central</translation>
    </message>
</context>
<context>
    <name>logo_txt_title</name>
    <message>
        <location filename="../Main.xml"/>
        <source>ZEL Conference Control</source>
        <extracomment>zh: ZEL 会议控制系统</extracomment>
        <translation>ZEL Control de conferencias</translation>
    </message>
</context>
<context>
    <name>logo_txt_sub</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Digital conference system</source>
        <extracomment>zh: 数字会议系统</extracomment>
        <translation>Sistema de conferencias digital</translation>
    </message>
</context>
<context>
    <name>login_btn_text</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Log in</source>
        <extracomment>zh: 登录</extracomment>
        <translation>Iniciar sesión</translation>
    </message>
</context>
<context>
    <name>spk_closed_open</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Speaking</source>
        <extracomment>zh: 发言中</extracomment>
        <translation>Hablando</translation>
    </message>
</context>
<context>
    <name>spk_closed_unknown</name>
    <message>
        <location filename="../Main.xml"/>
        <source>—</source>
        <extracomment>zh: —</extracomment>
        <translation>—</translation>
    </message>
</context>
<context>
    <name>spk_closed_operator</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Operator</source>
        <extracomment>zh: 操作员</extracomment>
        <translation>Operador</translation>
    </message>
</context>
<context>
    <name>spk_closed_limit</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Speaking limit</source>
        <extracomment>zh: 发言限时</extracomment>
        <translation>Límite de tiempo</translation>
    </message>
</context>
<context>
    <name>spk_closed_unit</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Unit</source>
        <extracomment>zh: 单元</extracomment>
        <translation>Unidad</translation>
    </message>
</context>
<context>
    <name>spk_closed_shutdown</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Program ended</source>
        <extracomment>zh: 程序退出</extracomment>
        <translation>Programa cerrado</translation>
    </message>
</context>
<context>
    <name>spk_closed_linklost</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Link lost</source>
        <extracomment>zh: 连接中断</extracomment>
        <translation>Conexión perdida</translation>
    </message>
</context>
<context>
    <name>spk_closed_interrupted</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Interrupted</source>
        <extracomment>zh: 意外中断</extracomment>
        <translation>Interrumpido</translation>
    </message>
</context>
<context>
    <name>spk_col_seat</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Seat</source>
        <extracomment>zh: 座位</extracomment>
        <translation>Asiento</translation>
    </message>
</context>
<context>
    <name>spk_col_member</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Member No.</source>
        <extracomment>zh: 代表编号</extracomment>
        <translation>N.º de miembro</translation>
    </message>
</context>
<context>
    <name>spk_col_name</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Name</source>
        <extracomment>zh: 姓名</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>spk_col_start</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Start</source>
        <extracomment>zh: 开始时间</extracomment>
        <translation>Inicio</translation>
    </message>
</context>
<context>
    <name>spk_col_end</name>
    <message>
        <location filename="../Main.xml"/>
        <source>End</source>
        <extracomment>zh: 结束时间</extracomment>
        <translation>Fin</translation>
    </message>
</context>
<context>
    <name>spk_col_length</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Length</source>
        <extracomment>zh: 时长</extracomment>
        <translation>Duración</translation>
    </message>
</context>
<context>
    <name>spk_col_closed_by</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Closed by</source>
        <extracomment>zh: 关闭方式</extracomment>
        <translation>Cerrado por</translation>
    </message>
</context>
<context>
    <name>spk_col_speeches</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Speeches</source>
        <extracomment>zh: 发言次数</extracomment>
        <translation>Intervenciones</translation>
    </message>
</context>
<context>
    <name>spk_col_total</name>
    <message>
        <location filename="../Main.xml"/>
        <source>Total time</source>
        <extracomment>zh: 发言总时长</extracomment>
        <translation>Tiempo total</translation>
    </message>
</context>
<context>
    <name>spk_since_connect</name>
    <message>
        <location filename="../Main.xml"/>
        <source>open at connect</source>
        <extracomment>zh: 连接时已开启</extracomment>
        <translation>abierto al conectar</translation>
    </message>
</context>
<context>
    <name>mt_title</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Meeting control</source>
        <extracomment>zh: 会议控制</extracomment>
        <translation>Control de la reunión</translation>
    </message>
</context>
<context>
    <name>mt_tab_meeting</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Discussion</source>
        <extracomment>zh: 发言管理</extracomment>
        <translation>Debate</translation>
    </message>
</context>
<context>
    <name>mt_tab_cameras</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Cameras</source>
        <extracomment>zh: 摄像跟踪</extracomment>
        <translation>Cámaras</translation>
    </message>
</context>
<context>
    <name>mt_tip_return</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Back to the main window</source>
        <extracomment>zh: 返回主窗口</extracomment>
        <translation>Volver a la ventana principal</translation>
    </message>
</context>
<context>
    <name>mt_meetings</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Meetings</source>
        <extracomment>zh: 会议列表</extracomment>
        <translation>Reuniones</translation>
    </message>
</context>
<context>
    <name>mt_col_sn</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>No.</source>
        <extracomment>zh: 编号</extracomment>
        <translation>N.º</translation>
    </message>
</context>
<context>
    <name>mt_col_name</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Meeting</source>
        <extracomment>zh: 会议名称</extracomment>
        <translation>Reunión</translation>
    </message>
</context>
<context>
    <name>mt_start_as</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Start as</source>
        <extracomment>zh: 启动方式</extracomment>
        <translation>Iniciar como</translation>
    </message>
</context>
<context>
    <name>mt_type_sign</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Discussion with sign-in</source>
        <extracomment>zh: 会议（带签到）</extracomment>
        <translation>Debate con registro de asistencia</translation>
    </message>
</context>
<context>
    <name>mt_type_track</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Discussion with camera tracking</source>
        <extracomment>zh: 会议（摄像跟踪）</extracomment>
        <translation>Debate con seguimiento de cámara</translation>
    </message>
</context>
<context>
    <name>mt_type_plain</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Discussion</source>
        <extracomment>zh: 会议</extracomment>
        <translation>Debate</translation>
    </message>
</context>
<context>
    <name>mt_sign_item</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Sign-in item</source>
        <extracomment>zh: 签到项</extracomment>
        <translation>Registro de asistencia</translation>
    </message>
</context>
<context>
    <name>mt_start</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Start meeting</source>
        <extracomment>zh: 开始会议</extracomment>
        <translation>Iniciar reunión</translation>
    </message>
</context>
<context>
    <name>mt_stop</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Stop</source>
        <extracomment>zh: 结束会议</extracomment>
        <translation>Finalizar</translation>
    </message>
</context>
<context>
    <name>mt_discussion</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Discussion rules</source>
        <extracomment>zh: 发言规则</extracomment>
        <translation>Reglas del debate</translation>
    </message>
</context>
<context>
    <name>mt_mode</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Mode</source>
        <extracomment>zh: 发言模式</extracomment>
        <translation>Modo</translation>
    </message>
</context>
<context>
    <name>mt_mode_0</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Free discussion</source>
        <extracomment>zh: 自由讨论</extracomment>
        <translation>Debate libre</translation>
    </message>
</context>
<context>
    <name>mt_mode_1</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>First in, first out</source>
        <extracomment>zh: 先进先出</extracomment>
        <translation>Primero en entrar, primero en salir</translation>
    </message>
</context>
<context>
    <name>mt_mode_2</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Voice activated</source>
        <extracomment>zh: 声控发言</extracomment>
        <translation>Activación por voz</translation>
    </message>
</context>
<context>
    <name>mt_mode_3</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Request to speak</source>
        <extracomment>zh: 申请发言</extracomment>
        <translation>Solicitud de palabra</translation>
    </message>
</context>
<context>
    <name>mt_mode_4</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Chairman approves</source>
        <extracomment>zh: 主席审批</extracomment>
        <translation>Aprobación del presidente</translation>
    </message>
</context>
<context>
    <name>mt_speakers</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Open microphones</source>
        <extracomment>zh: 发言人数</extracomment>
        <translation>Micrófonos abiertos</translation>
    </message>
</context>
<context>
    <name>mt_queue</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Request queue</source>
        <extracomment>zh: 申请排队</extracomment>
        <translation>Cola de solicitudes</translation>
    </message>
</context>
<context>
    <name>mt_queue_0</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Automatic</source>
        <extracomment>zh: 自动排队</extracomment>
        <translation>Automática</translation>
    </message>
</context>
<context>
    <name>mt_queue_1</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Operator approves</source>
        <extracomment>zh: 操作员批准</extracomment>
        <translation>Aprobación del operador</translation>
    </message>
</context>
<context>
    <name>mt_prio</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Chairman priority</source>
        <extracomment>zh: 主席优先</extracomment>
        <translation>Prioridad del presidente</translation>
    </message>
</context>
<context>
    <name>mt_off</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Off</source>
        <extracomment>zh: 关闭</extracomment>
        <translation>Desactivado</translation>
    </message>
</context>
<context>
    <name>mt_on</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>On</source>
        <extracomment>zh: 开启</extracomment>
        <translation>Activado</translation>
    </message>
</context>
<context>
    <name>mt_voice</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Voice activation</source>
        <extracomment>zh: 声控开启</extracomment>
        <translation>Activación por voz</translation>
    </message>
</context>
<context>
    <name>mt_queue_notify</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Announce queue changes</source>
        <extracomment>zh: 话筒排队变化提示</extracomment>
        <translation>Avisar de los cambios en la cola</translation>
    </message>
</context>
<context>
    <name>mt_notify_channel</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Announce on</source>
        <extracomment>zh: 提示通道</extracomment>
        <translation>Canal de aviso</translation>
    </message>
</context>
<context>
    <name>mt_channel_1</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Channel 1</source>
        <extracomment>zh: 通道 1</extracomment>
        <translation>Canal 1</translation>
    </message>
</context>
<context>
    <name>mt_channel_2</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Channel 2</source>
        <extracomment>zh: 通道 2</extracomment>
        <translation>Canal 2</translation>
    </message>
</context>
<context>
    <name>mt_channel_3</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Channel 3</source>
        <extracomment>zh: 通道 3</extracomment>
        <translation>Canal 3</translation>
    </message>
</context>
<context>
    <name>mt_channel_4</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Channel 4</source>
        <extracomment>zh: 通道 4</extracomment>
        <translation>Canal 4</translation>
    </message>
</context>
<context>
    <name>mt_volume</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Volume</source>
        <extracomment>zh: 系统音量</extracomment>
        <translation>Volumen</translation>
    </message>
</context>
<context>
    <name>mt_vol_in</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Input</source>
        <extracomment>zh: 输入</extracomment>
        <translation>Entrada</translation>
    </message>
</context>
<context>
    <name>mt_vol_out</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Output</source>
        <extracomment>zh: 输出</extracomment>
        <translation>Salida</translation>
    </message>
</context>
<context>
    <name>mt_allow_all</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Allow all to speak</source>
        <extracomment>zh: 全部允许发言</extracomment>
        <translation>Permitir hablar a todos</translation>
    </message>
</context>
<context>
    <name>mt_close_all</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Close all microphones</source>
        <extracomment>zh: 关闭全部话筒</extracomment>
        <translation>Cerrar todos los micrófonos</translation>
    </message>
</context>
<context>
    <name>mt_speaking</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Speaking</source>
        <extracomment>zh: 正在发言</extracomment>
        <translation>Hablando</translation>
    </message>
</context>
<context>
    <name>mt_requests</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Requests</source>
        <extracomment>zh: 申请发言</extracomment>
        <translation>Solicitudes de palabra</translation>
    </message>
</context>
<context>
    <name>mt_speaking_now</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Speaking now</source>
        <extracomment>zh: 当前发言</extracomment>
        <translation>Hablando ahora</translation>
    </message>
</context>
<context>
    <name>mt_waiting</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Waiting to speak</source>
        <extracomment>zh: 等待发言</extracomment>
        <translation>En espera de la palabra</translation>
    </message>
</context>
<context>
    <name>mt_col_seat</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Seat</source>
        <extracomment>zh: 座位</extracomment>
        <translation>Asiento</translation>
    </message>
</context>
<context>
    <name>mt_col_member</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Member</source>
        <extracomment>zh: 代表</extracomment>
        <translation>Miembro</translation>
    </message>
</context>
<context>
    <name>mt_col_time</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Time</source>
        <extracomment>zh: 时长</extracomment>
        <translation>Tiempo</translation>
    </message>
</context>
<context>
    <name>mt_col_waited</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Waited</source>
        <extracomment>zh: 已等</extracomment>
        <translation>Espera</translation>
    </message>
</context>
<context>
    <name>mt_speak_limit</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Speaking limit</source>
        <extracomment>zh: 发言限时</extracomment>
        <translation>Límite de tiempo</translation>
    </message>
</context>
<context>
    <name>mt_limit_off</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>No limit</source>
        <extracomment>zh: 不限时</extracomment>
        <translation>Sin límite</translation>
    </message>
</context>
<context>
    <name>mt_limit_minutes</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>%1 min</source>
        <extracomment>zh: %1 分钟</extracomment>
        <translation>%1 min</translation>
    </message>
</context>
<context>
    <name>mt_limit_autoclose</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Close the microphone at the limit</source>
        <extracomment>zh: 到时自动关闭话筒</extracomment>
        <translation>Cerrar el micrófono al llegar al límite</translation>
    </message>
</context>
<context>
    <name>mt_project_speaker</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Project the current speaker</source>
        <extracomment>zh: 投影当前发言人</extracomment>
        <translation>Proyectar el orador actual</translation>
    </message>
</context>
<context>
    <name>mt_speak_legend</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>! 30 s left   !! over the limit   ≥ open at connect</source>
        <extracomment>zh: ! 剩余 30 秒   !! 已超时   ≥ 连接时已开启</extracomment>
        <translation>! quedan 30 s   !! límite superado   ≥ abierto al conectar</translation>
    </message>
</context>
<context>
    <name>mt_acc_vol_in</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Input volume</source>
        <extracomment>zh: 输入音量</extracomment>
        <translation>Volumen de entrada</translation>
    </message>
</context>
<context>
    <name>mt_acc_vol_out</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Output volume</source>
        <extracomment>zh: 输出音量</extracomment>
        <translation>Volumen de salida</translation>
    </message>
</context>
<context>
    <name>mt_acc_vol_0</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Low-tone volume</source>
        <extracomment>zh: 低音音量</extracomment>
        <translation>Volumen de graves</translation>
    </message>
</context>
<context>
    <name>mt_acc_vol_1</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Middle-tone volume</source>
        <extracomment>zh: 中音音量</extracomment>
        <translation>Volumen de medios</translation>
    </message>
</context>
<context>
    <name>mt_acc_vol_2</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>High-tone volume</source>
        <extracomment>zh: 高音音量</extracomment>
        <translation>Volumen de agudos</translation>
    </message>
</context>
<context>
    <name>mt_acc_vol_3</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Channel 4 volume</source>
        <extracomment>zh: 通道 4 音量</extracomment>
        <translation>Volumen del canal 4</translation>
    </message>
</context>
<context>
    <name>mt_acc_vol_4</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Channel 5 volume</source>
        <extracomment>zh: 通道 5 音量</extracomment>
        <translation>Volumen del canal 5</translation>
    </message>
</context>
<context>
    <name>mt_acc_vol_5</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Channel 6 volume</source>
        <extracomment>zh: 通道 6 音量</extracomment>
        <translation>Volumen del canal 6</translation>
    </message>
</context>
<context>
    <name>mt_acc_hall</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Seat map</source>
        <extracomment>zh: 座位图</extracomment>
        <translation>Mapa de asientos</translation>
    </message>
</context>
<context>
    <name>mt_acc_cam_up</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Camera up</source>
        <extracomment>zh: 摄像机上移</extracomment>
        <translation>Cámara arriba</translation>
    </message>
</context>
<context>
    <name>mt_acc_cam_left</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Camera left</source>
        <extracomment>zh: 摄像机左移</extracomment>
        <translation>Cámara a la izquierda</translation>
    </message>
</context>
<context>
    <name>mt_acc_cam_right</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Camera right</source>
        <extracomment>zh: 摄像机右移</extracomment>
        <translation>Cámara a la derecha</translation>
    </message>
</context>
<context>
    <name>mt_acc_cam_down</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Camera down</source>
        <extracomment>zh: 摄像机下移</extracomment>
        <translation>Cámara abajo</translation>
    </message>
</context>
<context>
    <name>mt_acc_cam_zoom_in</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Zoom in</source>
        <extracomment>zh: 放大</extracomment>
        <translation>Acercar</translation>
    </message>
</context>
<context>
    <name>mt_acc_cam_zoom_out</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Zoom out</source>
        <extracomment>zh: 缩小</extracomment>
        <translation>Alejar</translation>
    </message>
</context>
<context>
    <name>mt_acc_cam_near</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Focus near</source>
        <extracomment>zh: 近焦</extracomment>
        <translation>Enfoque cercano</translation>
    </message>
</context>
<context>
    <name>mt_acc_cam_far</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Focus far</source>
        <extracomment>zh: 远焦</extracomment>
        <translation>Enfoque lejano</translation>
    </message>
</context>
<context>
    <name>MtTxtOfMax</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>of %1</source>
        <extracomment>zh: / 最多 %1</extracomment>
        <translation>de %1</translation>
    </message>
</context>
<context>
    <name>MtTxtPresent</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>%1 of %2 units present</source>
        <extracomment>zh: 在线单元 %1 / %2</extracomment>
        <translation>%1 de %2 unidades conectadas</translation>
    </message>
</context>
<context>
    <name>MtTxtUnit</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Unit</source>
        <extracomment>zh: 单元</extracomment>
        <translation>Unidad</translation>
    </message>
</context>
<context>
    <name>MtTxtDefaultHall</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Hall (no meeting chosen)</source>
        <extracomment>zh: 会场（未选择会议）</extracomment>
        <translation>Sala (ninguna reunión elegida)</translation>
    </message>
</context>
<context>
    <name>MtTxtModeRunning</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>● Meeting running</source>
        <extracomment>zh: ● 会议进行中</extracomment>
        <translation>● Reunión en curso</translation>
    </message>
</context>
<context>
    <name>MtTxtModeIdle</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>No meeting running</source>
        <extracomment>zh: 未开始会议</extracomment>
        <translation>Ninguna reunión en curso</translation>
    </message>
</context>
<context>
    <name>mt_legend_speak</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Speaking</source>
        <extracomment>zh: 发言</extracomment>
        <translation>Hablando</translation>
    </message>
</context>
<context>
    <name>mt_legend_request</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Requesting</source>
        <extracomment>zh: 申请</extracomment>
        <translation>Solicitando</translation>
    </message>
</context>
<context>
    <name>mt_legend_normal</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Idle</source>
        <extracomment>zh: 空闲</extracomment>
        <translation>Inactivo</translation>
    </message>
</context>
<context>
    <name>mt_legend_absent</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Not present</source>
        <extracomment>zh: 不在线</extracomment>
        <translation>No conectada</translation>
    </message>
</context>
<context>
    <name>mt_tip_fold_left</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Hide or show the meetings and discussion rules</source>
        <extracomment>zh: 隐藏或显示会议列表和发言规则</extracomment>
        <translation>Ocultar o mostrar las reuniones y las reglas del debate</translation>
    </message>
</context>
<context>
    <name>mt_tip_fold_right</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Hide or show the speaking and request lists</source>
        <extracomment>zh: 隐藏或显示发言和申请列表</extracomment>
        <translation>Ocultar o mostrar las listas de oradores y de solicitudes</translation>
    </message>
</context>
<context>
    <name>mt_tip_zoom_in</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Zoom in on the seat map (Ctrl+plus, Ctrl+wheel)</source>
        <extracomment>zh: 放大座位图（Ctrl+加号，Ctrl+滚轮）</extracomment>
        <translation>Ampliar el mapa de asientos (Ctrl+más, Ctrl+rueda)</translation>
    </message>
</context>
<context>
    <name>mt_tip_zoom_out</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Zoom out of the seat map (Ctrl+minus, Ctrl+wheel; Ctrl+0: fitted size)</source>
        <extracomment>zh: 缩小座位图（Ctrl+减号，Ctrl+滚轮；Ctrl+0：适应大小）</extracomment>
        <translation>Reducir el mapa de asientos (Ctrl+menos, Ctrl+rueda; Ctrl+0: tamaño ajustado)</translation>
    </message>
</context>
<context>
    <name>mt_fit_hall</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Fit hall to window</source>
        <extracomment>zh: 会场适应窗口</extracomment>
        <translation>Ajustar la sala a la ventana</translation>
    </message>
</context>
<context>
    <name>mt_fit_hall_tip</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Shrink the seat map so the whole hall is visible; off: actual size with scroll bars.</source>
        <extracomment>zh: 缩小座位图以显示整个会场；关闭时按实际大小显示并可滚动。</extracomment>
        <translation>Reduce el mapa de asientos para que se vea toda la sala; desactivado: tamaño real con barras de desplazamiento.</translation>
    </message>
</context>
<context>
    <name>mt_legend_hint</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Click a seat to open or close its microphone; right-click for details.</source>
        <extracomment>zh: 单击座位开关话筒，右键查看详情。</extracomment>
        <translation>Haga clic en un asiento para abrir o cerrar su micrófono; clic derecho para ver los detalles.</translation>
    </message>
</context>
<context>
    <name>mt_cam_camera</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Camera</source>
        <extracomment>zh: 摄像机</extracomment>
        <translation>Cámara</translation>
    </message>
</context>
<context>
    <name>mt_cam_presets</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Presets per unit</source>
        <extracomment>zh: 单元预置位</extracomment>
        <translation>Posiciones por unidad</translation>
    </message>
</context>
<context>
    <name>mt_cam_presets_hint</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Point the camera at the unit by hand, then save. In preset-saving mode only the chosen unit is active and each save moves on to the next unit.</source>
        <extracomment>zh: 先手动将摄像机对准该单元，再保存。预置位设置模式下只有所选单元处于激活状态，每次保存后自动切换到下一个单元。</extracomment>
        <translation>Oriente la cámara a mano hacia la unidad y después guarde. En el modo de guardado de posiciones solo está activa la unidad elegida y cada guardado pasa a la unidad siguiente.</translation>
    </message>
</context>
<context>
    <name>mt_cam_move_hint</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Hold a button to move; the camera speeds up while held and stops on release.</source>
        <extracomment>zh: 按住按钮移动摄像机，按住时逐渐加速，松开即停止。</extracomment>
        <translation>Mantenga pulsado un botón para mover la cámara; acelera mientras lo mantiene y se detiene al soltarlo.</translation>
    </message>
</context>
<context>
    <name>mt_cam_left</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Pan left</source>
        <extracomment>zh: 向左转</extracomment>
        <translation>Girar a la izquierda</translation>
    </message>
</context>
<context>
    <name>mt_cam_right</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Pan right</source>
        <extracomment>zh: 向右转</extracomment>
        <translation>Girar a la derecha</translation>
    </message>
</context>
<context>
    <name>mt_cam_up</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Tilt up</source>
        <extracomment>zh: 向上转</extracomment>
        <translation>Inclinar hacia arriba</translation>
    </message>
</context>
<context>
    <name>mt_cam_down</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Tilt down</source>
        <extracomment>zh: 向下转</extracomment>
        <translation>Inclinar hacia abajo</translation>
    </message>
</context>
<context>
    <name>mt_cam_zoom_in</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Zoom in</source>
        <extracomment>zh: 放大</extracomment>
        <translation>Acercar</translation>
    </message>
</context>
<context>
    <name>mt_cam_zoom_out</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Zoom out</source>
        <extracomment>zh: 缩小</extracomment>
        <translation>Alejar</translation>
    </message>
</context>
<context>
    <name>mt_cam_focus_near</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Focus near</source>
        <extracomment>zh: 近焦</extracomment>
        <translation>Enfoque cercano</translation>
    </message>
</context>
<context>
    <name>mt_cam_focus_far</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Focus far</source>
        <extracomment>zh: 远焦</extracomment>
        <translation>Enfoque lejano</translation>
    </message>
</context>
<context>
    <name>mt_cam_zoom</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Zoom</source>
        <extracomment>zh: 变倍</extracomment>
        <translation>Zoom</translation>
    </message>
</context>
<context>
    <name>mt_cam_focus</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Focus</source>
        <extracomment>zh: 聚焦</extracomment>
        <translation>Enfoque</translation>
    </message>
</context>
<context>
    <name>MtStrMax255</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>max is 255!</source>
        <extracomment>zh: 最大值为 255！</extracomment>
        <translation>¡El máximo es 255!</translation>
    </message>
</context>
<context>
    <name>mt_cam_type</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Camera type</source>
        <extracomment>zh: 摄像机类型</extracomment>
        <translation>Tipo de cámara</translation>
    </message>
</context>
<context>
    <name>mt_cam_addr</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Camera address</source>
        <extracomment>zh: 摄像机地址</extracomment>
        <translation>Dirección de la cámara</translation>
    </message>
</context>
<context>
    <name>mt_cam_vidout</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Video output</source>
        <extracomment>zh: 视频输出</extracomment>
        <translation>Salida de vídeo</translation>
    </message>
</context>
<context>
    <name>mt_cam_unit</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Unit</source>
        <extracomment>zh: 单元</extracomment>
        <translation>Unidad</translation>
    </message>
</context>
<context>
    <name>mt_cam_preset</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Preset</source>
        <extracomment>zh: 预置位</extracomment>
        <translation>Posición predefinida</translation>
    </message>
</context>
<context>
    <name>mt_cam_load</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Call</source>
        <extracomment>zh: 调用</extracomment>
        <translation>Recuperar</translation>
    </message>
</context>
<context>
    <name>mt_cam_clear</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Clear</source>
        <extracomment>zh: 清除</extracomment>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>mt_cam_save</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Save</source>
        <extracomment>zh: 保存</extracomment>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>mt_cam_clear_all</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Clear all</source>
        <extracomment>zh: 全部清除</extracomment>
        <translation>Borrar todo</translation>
    </message>
</context>
<context>
    <name>mt_cam_saving</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Preset-saving mode</source>
        <extracomment>zh: 预置位设置模式</extracomment>
        <translation>Modo de guardado de posiciones</translation>
    </message>
</context>
<context>
    <name>mt_cam_auto</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Automatic tracking</source>
        <extracomment>zh: 自动跟踪</extracomment>
        <translation>Seguimiento automático</translation>
    </message>
</context>
<context>
    <name>mt_cam_move</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Move</source>
        <extracomment>zh: 云台控制</extracomment>
        <translation>Movimiento</translation>
    </message>
</context>
<context>
    <name>mt_cam_adv</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Advanced</source>
        <extracomment>zh: 高级设置</extracomment>
        <translation>Avanzado</translation>
    </message>
</context>
<context>
    <name>mt_cam_comm</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Line</source>
        <extracomment>zh: 通讯接口</extracomment>
        <translation>Línea</translation>
    </message>
</context>
<context>
    <name>mt_cam_baud</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Baud rate</source>
        <extracomment>zh: 波特率</extracomment>
        <translation>Velocidad en baudios</translation>
    </message>
</context>
<context>
    <name>mt_cam_maxaddr</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Highest address</source>
        <extracomment>zh: 最大地址</extracomment>
        <translation>Dirección máxima</translation>
    </message>
</context>
<context>
    <name>mt_cam_maxpreset</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Highest preset</source>
        <extracomment>zh: 最大预置位</extracomment>
        <translation>Posición predefinida máxima</translation>
    </message>
</context>
<context>
    <name>mt_projection_show</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Show projection</source>
        <extracomment>zh: 显示投影</extracomment>
        <translation>Mostrar proyección</translation>
    </message>
</context>
<context>
    <name>mt_projection_hide</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Hide projection</source>
        <extracomment>zh: 隐藏投影</extracomment>
        <translation>Ocultar proyección</translation>
    </message>
</context>
<context>
    <name>mt_tip_projection</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Shows or hides the projection on the hall's screen</source>
        <extracomment>zh: 显示或隐藏会场屏幕上的投影</extracomment>
        <translation>Muestra u oculta la proyección en la pantalla de la sala</translation>
    </message>
</context>
<context>
    <name>mt_tip_screen</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>The monitor the projection goes to</source>
        <extracomment>zh: 投影所在的显示器</extracomment>
        <translation>El monitor al que se envía la proyección</translation>
    </message>
</context>
<context>
    <name>mt_txt_monitor</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Monitor %1 (%2 x %3)</source>
        <extracomment>zh: 显示器 %1（%2 x %3）</extracomment>
        <translation>Monitor %1 (%2 x %3)</translation>
    </message>
</context>
<context>
    <name>mt_txt_projection_single</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>There is only one monitor: the projection will cover this screen. Press Esc or the close button at its top right to leave it.</source>
        <extracomment>zh: 只有一台显示器：投影将覆盖此屏幕。按 Esc 键或其右上角的关闭按钮退出。</extracomment>
        <translation>Solo hay un monitor: la proyección cubrirá esta pantalla. Pulse Esc o el botón de cierre de su esquina superior derecha para salir.</translation>
    </message>
</context>
<context>
    <name>mt_projection_full</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Full screen</source>
        <extracomment>zh: 全屏投影</extracomment>
        <translation>Pantalla completa</translation>
    </message>
</context>
<context>
    <name>mt_projection_window</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Leave full screen</source>
        <extracomment>zh: 退出全屏</extracomment>
        <translation>Salir de pantalla completa</translation>
    </message>
</context>
<context>
    <name>mt_tip_projection_full</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Only one monitor: the projection covers this screen or goes back to its window</source>
        <extracomment>zh: 只有一台显示器：投影覆盖此屏幕或回到窗口</extracomment>
        <translation>Solo hay un monitor: la proyección cubre esta pantalla o vuelve a su ventana</translation>
    </message>
</context>
<context>
    <name>mt_txt_stop_meeting_ask</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Stop meeting %1? The speaking list will be cleared.</source>
        <extracomment>zh: 停止会议 %1？发言列表将被清空。</extracomment>
        <translation>¿Finalizar la reunión %1? Se vaciará la lista de oradores.</translation>
    </message>
</context>
<context>
    <name>mt_txt_stop_ask</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Stop the meeting? The speaking list will be cleared.</source>
        <extracomment>zh: 停止会议？发言列表将被清空。</extracomment>
        <translation>¿Finalizar la reunión? Se vaciará la lista de oradores.</translation>
    </message>
</context>
<context>
    <name>mt_btn_stop_confirm</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Stop meeting</source>
        <extracomment>zh: 停止会议</extracomment>
        <translation>Finalizar reunión</translation>
    </message>
</context>
<context>
    <name>mt_txt_close_all_ask</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Close all %1 open microphones?</source>
        <extracomment>zh: 关闭全部 %1 个已开启的话筒？</extracomment>
        <translation>¿Cerrar los %1 micrófonos abiertos?</translation>
    </message>
</context>
<context>
    <name>mt_txt_close_all_ask_one</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Close the 1 open microphone?</source>
        <extracomment>zh: 关闭这 1 个已开启的话筒？</extracomment>
        <translation>¿Cerrar el único micrófono abierto?</translation>
    </message>
</context>
<context>
    <name>mt_txt_close_all_ask_none</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Close all microphones? The hall reports none open.</source>
        <extracomment>zh: 关闭全部话筒？会场报告没有已开启的话筒。</extracomment>
        <translation>¿Cerrar todos los micrófonos? La sala no indica ninguno abierto.</translation>
    </message>
</context>
<context>
    <name>mt_btn_close_all_confirm</name>
    <message>
        <location filename="../MeetControl.xml"/>
        <source>Close all</source>
        <extracomment>zh: 全部关闭</extracomment>
        <translation>Cerrar todos</translation>
    </message>
</context>
<context>
    <name>mthl_title</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Hall layout</source>
        <extracomment>zh: 会场布局</extracomment>
        <translation>Plano de la sala</translation>
    </message>
</context>
<context>
    <name>mthl_tab_layout</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Layout</source>
        <extracomment>zh: 座位布局</extracomment>
        <translation>Distribución</translation>
    </message>
</context>
<context>
    <name>mthl_tab_seating</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seating</source>
        <extracomment>zh: 座位安排</extracomment>
        <translation>Asignación de asientos</translation>
    </message>
</context>
<context>
    <name>mthl_tip_return</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Back to the main window</source>
        <extracomment>zh: 返回主窗口</extracomment>
        <translation>Volver a la ventana principal</translation>
    </message>
</context>
<context>
    <name>mthl_units</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Units</source>
        <extracomment>zh: 单元</extracomment>
        <translation>Unidades</translation>
    </message>
</context>
<context>
    <name>mthl_units_hint</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Drag a unit onto the hall.</source>
        <extracomment>zh: 将单元拖到会场中。</extracomment>
        <translation>Arrastre una unidad a la sala.</translation>
    </message>
</context>
<context>
    <name>mthl_selection</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Selection</source>
        <extracomment>zh: 选择</extracomment>
        <translation>Selección</translation>
    </message>
</context>
<context>
    <name>mthl_selall</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Select all</source>
        <extracomment>zh: 全选</extracomment>
        <translation>Seleccionar todo</translation>
    </message>
</context>
<context>
    <name>mthl_clrsels</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Clear</source>
        <extracomment>zh: 取消选择</extracomment>
        <translation>Quitar selección</translation>
    </message>
</context>
<context>
    <name>mthl_delsels</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Delete selected</source>
        <extracomment>zh: 删除所选</extracomment>
        <translation>Eliminar selección</translation>
    </message>
</context>
<context>
    <name>mthl_arrange</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Arrange</source>
        <extracomment>zh: 排列</extracomment>
        <translation>Organizar</translation>
    </message>
</context>
<context>
    <name>mthl_left_align</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Left</source>
        <extracomment>zh: 左对齐</extracomment>
        <translation>Izquierda</translation>
    </message>
</context>
<context>
    <name>mthl_right_align</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Right</source>
        <extracomment>zh: 右对齐</extracomment>
        <translation>Derecha</translation>
    </message>
</context>
<context>
    <name>mthl_up_align</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Top</source>
        <extracomment>zh: 顶端对齐</extracomment>
        <translation>Arriba</translation>
    </message>
</context>
<context>
    <name>mthl_down_align</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Bottom</source>
        <extracomment>zh: 底端对齐</extracomment>
        <translation>Abajo</translation>
    </message>
</context>
<context>
    <name>mthl_centre</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Centre</source>
        <extracomment>zh: 居中</extracomment>
        <translation>Centrar</translation>
    </message>
</context>
<context>
    <name>mthl_spread</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Spread</source>
        <extracomment>zh: 等距</extracomment>
        <translation>Repartir</translation>
    </message>
</context>
<context>
    <name>mthl_across</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Across</source>
        <extracomment>zh: 水平</extracomment>
        <translation>Horizontal</translation>
    </message>
</context>
<context>
    <name>mthl_down</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Down</source>
        <extracomment>zh: 垂直</extracomment>
        <translation>Vertical</translation>
    </message>
</context>
<context>
    <name>mthl_tip_left_align</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Give the selected seats the leftmost left edge (2 or more seats)</source>
        <extracomment>zh: 所选座位与最左边缘对齐（至少 2 个）</extracomment>
        <translation>Alinea los asientos seleccionados con el borde izquierdo situado más a la izquierda (2 asientos o más)</translation>
    </message>
</context>
<context>
    <name>mthl_tip_right_align</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Give the selected seats the rightmost right edge (2 or more seats)</source>
        <extracomment>zh: 所选座位与最右边缘对齐（至少 2 个）</extracomment>
        <translation>Alinea los asientos seleccionados con el borde derecho situado más a la derecha (2 asientos o más)</translation>
    </message>
</context>
<context>
    <name>mthl_tip_up_align</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Give the selected seats the highest top edge (2 or more seats)</source>
        <extracomment>zh: 所选座位与最上边缘对齐（至少 2 个）</extracomment>
        <translation>Alinea los asientos seleccionados con el borde superior más alto (2 asientos o más)</translation>
    </message>
</context>
<context>
    <name>mthl_tip_down_align</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Give the selected seats the lowest bottom edge (2 or more seats)</source>
        <extracomment>zh: 所选座位与最下边缘对齐（至少 2 个）</extracomment>
        <translation>Alinea los asientos seleccionados con el borde inferior más bajo (2 asientos o más)</translation>
    </message>
</context>
<context>
    <name>mthl_tip_hor_center</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Centre the selected seats across the hall</source>
        <extracomment>zh: 所选座位在会场中水平居中</extracomment>
        <translation>Centra horizontalmente los asientos seleccionados en la sala</translation>
    </message>
</context>
<context>
    <name>mthl_tip_ver_center</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Centre the selected seats down the hall</source>
        <extracomment>zh: 所选座位在会场中垂直居中</extracomment>
        <translation>Centra verticalmente los asientos seleccionados en la sala</translation>
    </message>
</context>
<context>
    <name>mthl_tip_hor_average</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Spread the selected seats evenly across the hall</source>
        <extracomment>zh: 所选座位在会场宽度内等距分布</extracomment>
        <translation>Reparte los asientos seleccionados uniformemente a lo ancho de la sala</translation>
    </message>
</context>
<context>
    <name>mthl_tip_ver_average</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Spread the selected seats evenly down the hall</source>
        <extracomment>zh: 所选座位在会场高度内等距分布</extracomment>
        <translation>Reparte los asientos seleccionados uniformemente a lo alto de la sala</translation>
    </message>
</context>
<context>
    <name>mthl_hall</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Hall</source>
        <extracomment>zh: 会场</extracomment>
        <translation>Sala</translation>
    </message>
</context>
<context>
    <name>mthl_hall_width</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Width</source>
        <extracomment>zh: 宽度</extracomment>
        <translation>Ancho</translation>
    </message>
</context>
<context>
    <name>mthl_hall_height</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Height</source>
        <extracomment>zh: 高度</extracomment>
        <translation>Alto</translation>
    </message>
</context>
<context>
    <name>mthl_hall_size_set</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Set size</source>
        <extracomment>zh: 设置大小</extracomment>
        <translation>Aplicar tamaño</translation>
    </message>
</context>
<context>
    <name>mthl_hall_backimg</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Background</source>
        <extracomment>zh: 背景图片</extracomment>
        <translation>Fondo</translation>
    </message>
</context>
<context>
    <name>mthl_hall_backimg_set</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Choose…</source>
        <extracomment>zh: 选择…</extracomment>
        <translation>Elegir…</translation>
    </message>
</context>
<context>
    <name>mthl_hall_backimg_clr</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Remove</source>
        <extracomment>zh: 清除</extracomment>
        <translation>Quitar</translation>
    </message>
</context>
<context>
    <name>mthl_grid_snap</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Snap to grid</source>
        <extracomment>zh: 对齐网格</extracomment>
        <translation>Ajustar a la cuadrícula</translation>
    </message>
</context>
<context>
    <name>mthl_tip_grid_size</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Grid spacing in pixels</source>
        <extracomment>zh: 网格间距（像素）</extracomment>
        <translation>Separación de la cuadrícula en píxeles</translation>
    </message>
</context>
<context>
    <name>mthl_more</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Batch and VIP</source>
        <extracomment>zh: 批量与贵宾</extracomment>
        <translation>Lotes y VIP</translation>
    </message>
</context>
<context>
    <name>mthl_hall_set</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Add units in rows…</source>
        <extracomment>zh: 批量添加单元…</extracomment>
        <translation>Añadir unidades en filas…</translation>
    </message>
</context>
<context>
    <name>mthl_clear_allvip</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Clear all VIP seats</source>
        <extracomment>zh: 清除全部贵宾</extracomment>
        <translation>Quitar todos los asientos VIP</translation>
    </message>
</context>
<context>
    <name>mthl_undo</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Undo</source>
        <extracomment>zh: 撤销</extracomment>
        <translation>Deshacer</translation>
    </message>
</context>
<context>
    <name>mthl_redo</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Redo</source>
        <extracomment>zh: 重做</extracomment>
        <translation>Rehacer</translation>
    </message>
</context>
<context>
    <name>mthl_tip_undo</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Undo (Ctrl+Z)</source>
        <extracomment>zh: 撤销（Ctrl+Z）</extracomment>
        <translation>Deshacer (Ctrl+Z)</translation>
    </message>
</context>
<context>
    <name>mthl_tip_redo</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Redo (Ctrl+Shift+Z)</source>
        <extracomment>zh: 重做（Ctrl+Shift+Z）</extracomment>
        <translation>Rehacer (Ctrl+Shift+Z)</translation>
    </message>
</context>
<context>
    <name>mthl_saving_data</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Save layout</source>
        <extracomment>zh: 保存布局</extracomment>
        <translation>Guardar distribución</translation>
    </message>
</context>
<context>
    <name>mthl_txt_selected</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>%1 of %2 seats selected</source>
        <extracomment>zh: 已选 %1 / 共 %2 个座位</extracomment>
        <translation>%1 de %2 asientos seleccionados</translation>
    </message>
</context>
<context>
    <name>mthl_hint_keys</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Drag on the empty hall to select; arrows move the selection, Shift/Ctrl+arrows shrink/grow, Delete removes.</source>
        <extracomment>zh: 在空白处拖动可框选；方向键移动所选座位，Shift/Ctrl+方向键缩小/放大，Delete 删除。</extracomment>
        <translation>Arrastre sobre la sala vacía para seleccionar; las flechas mueven la selección, Shift/Ctrl+flechas la reducen/amplían y Delete la elimina.</translation>
    </message>
</context>
<context>
    <name>mthl_props</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seat</source>
        <extracomment>zh: 座位属性</extracomment>
        <translation>Asiento</translation>
    </message>
</context>
<context>
    <name>mthl_props_hint</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Select one seat to edit it.</source>
        <extracomment>zh: 选择一个座位进行编辑。</extracomment>
        <translation>Seleccione un asiento para editarlo.</translation>
    </message>
</context>
<context>
    <name>mthl_unit_tile</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Title</source>
        <extracomment>zh: 标题</extracomment>
        <translation>Título</translation>
    </message>
</context>
<context>
    <name>mthl_unit_id</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Unit address</source>
        <extracomment>zh: 单元地址</extracomment>
        <translation>Dirección</translation>
    </message>
</context>
<context>
    <name>mthl_tip_unit_id</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Press Enter to apply; delegates 1-500, chairmen 501-512</source>
        <extracomment>zh: 按回车生效；代表 1-500，主席 501-512</extracomment>
        <translation>Pulse Enter para aplicar; delegados 1-500, presidentes 501-512</translation>
    </message>
</context>
<context>
    <name>mthl_unit_sn</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seat label</source>
        <extracomment>zh: 座位编号</extracomment>
        <translation>Etiqueta</translation>
    </message>
</context>
<context>
    <name>mthl_unit_pos</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Position</source>
        <extracomment>zh: 位置</extracomment>
        <translation>Posición</translation>
    </message>
</context>
<context>
    <name>mthl_unit_size</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Size</source>
        <extracomment>zh: 大小</extracomment>
        <translation>Tamaño</translation>
    </message>
</context>
<context>
    <name>mthl_acc_coord_x</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Left edge</source>
        <extracomment>zh: 左边距</extracomment>
        <translation>Borde izquierdo</translation>
    </message>
</context>
<context>
    <name>mthl_acc_coord_y</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Top edge</source>
        <extracomment>zh: 上边距</extracomment>
        <translation>Borde superior</translation>
    </message>
</context>
<context>
    <name>mthl_acc_width</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seat width</source>
        <extracomment>zh: 座位宽度</extracomment>
        <translation>Ancho del asiento</translation>
    </message>
</context>
<context>
    <name>mthl_acc_height</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seat height</source>
        <extracomment>zh: 座位高度</extracomment>
        <translation>Alto del asiento</translation>
    </message>
</context>
<context>
    <name>mthl_unit_seat_num</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seat no.</source>
        <extracomment>zh: 座号</extracomment>
        <translation>N.º de asiento</translation>
    </message>
</context>
<context>
    <name>mthl_unit_row_num</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Row</source>
        <extracomment>zh: 排号</extracomment>
        <translation>Fila</translation>
    </message>
</context>
<context>
    <name>mthl_unit_line_num</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Line</source>
        <extracomment>zh: 行号</extracomment>
        <translation>Línea</translation>
    </message>
</context>
<context>
    <name>mthl_unit_area_num</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Area</source>
        <extracomment>zh: 区号</extracomment>
        <translation>Zona</translation>
    </message>
</context>
<context>
    <name>mthl_unit_txt_aligh</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Caption</source>
        <extracomment>zh: 标题对齐</extracomment>
        <translation>Rótulo</translation>
    </message>
</context>
<context>
    <name>mthl_align_left</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Left</source>
        <extracomment>zh: 左</extracomment>
        <translation>Izquierda</translation>
    </message>
</context>
<context>
    <name>mthl_align_centre</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Centre</source>
        <extracomment>zh: 中</extracomment>
        <translation>Centro</translation>
    </message>
</context>
<context>
    <name>mthl_align_right</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Right</source>
        <extracomment>zh: 右</extracomment>
        <translation>Derecha</translation>
    </message>
</context>
<context>
    <name>mthl_unit_show_tile</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Line 1</source>
        <extracomment>zh: 第一行</extracomment>
        <translation>Línea 1</translation>
    </message>
</context>
<context>
    <name>mthl_show_title</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Title</source>
        <extracomment>zh: 标题</extracomment>
        <translation>Título</translation>
    </message>
</context>
<context>
    <name>mthl_show_value</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Name</source>
        <extracomment>zh: 姓名</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>mthl_show_both</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Title and name</source>
        <extracomment>zh: 标题和姓名</extracomment>
        <translation>Título y nombre</translation>
    </message>
</context>
<context>
    <name>mthl_unit_show_id</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Line 2</source>
        <extracomment>zh: 第二行</extracomment>
        <translation>Línea 2</translation>
    </message>
</context>
<context>
    <name>mthl_show_label</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seat label</source>
        <extracomment>zh: 座位编号</extracomment>
        <translation>Etiqueta del asiento</translation>
    </message>
</context>
<context>
    <name>mthl_show_address</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Unit address</source>
        <extracomment>zh: 单元地址</extracomment>
        <translation>Dirección de la unidad</translation>
    </message>
</context>
<context>
    <name>mthl_show_label_address</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Label and address</source>
        <extracomment>zh: 编号和地址</extracomment>
        <translation>Etiqueta y dirección</translation>
    </message>
</context>
<context>
    <name>mthl_show_none</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Nothing</source>
        <extracomment>zh: 不显示</extracomment>
        <translation>Nada</translation>
    </message>
</context>
<context>
    <name>mthl_unit_status</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Preview</source>
        <extracomment>zh: 预览状态</extracomment>
        <translation>Vista previa</translation>
    </message>
</context>
<context>
    <name>mthl_state_normal</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Normal</source>
        <extracomment>zh: 正常</extracomment>
        <translation>Normal</translation>
    </message>
</context>
<context>
    <name>mthl_state_forbid</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Not present</source>
        <extracomment>zh: 不在线</extracomment>
        <translation>No conectada</translation>
    </message>
</context>
<context>
    <name>mthl_state_active</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Absent mark</source>
        <extracomment>zh: 缺席标记</extracomment>
        <translation>Ausente</translation>
    </message>
</context>
<context>
    <name>mthl_state_apply</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Request</source>
        <extracomment>zh: 申请发言</extracomment>
        <translation>Solicitud</translation>
    </message>
</context>
<context>
    <name>mthl_state_speaking</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Speaking</source>
        <extracomment>zh: 正在发言</extracomment>
        <translation>Hablando</translation>
    </message>
</context>
<context>
    <name>mthl_chk_vip</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>VIP seat (delegates only)</source>
        <extracomment>zh: 贵宾席（仅代表）</extracomment>
        <translation>Asiento VIP (solo delegados)</translation>
    </message>
</context>
<context>
    <name>mthl_unit_font_set</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Caption font…</source>
        <extracomment>zh: 标题字体…</extracomment>
        <translation>Fuente del rótulo…</translation>
    </message>
</context>
<context>
    <name>mthl_pictures</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Pictures and caption colours</source>
        <extracomment>zh: 状态图片与文字颜色</extracomment>
        <translation>Imágenes y colores del rótulo</translation>
    </message>
</context>
<context>
    <name>mthl_backimg_set</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Picture…</source>
        <extracomment>zh: 图片…</extracomment>
        <translation>Imagen…</translation>
    </message>
</context>
<context>
    <name>mthl_backimg_clr</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Default</source>
        <extracomment>zh: 默认</extracomment>
        <translation>Por defecto</translation>
    </message>
</context>
<context>
    <name>mthl_tip_font_color</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Caption colour in this state</source>
        <extracomment>zh: 此状态下的文字颜色</extracomment>
        <translation>Color del rótulo en este estado</translation>
    </message>
</context>
<context>
    <name>mthl_meetings</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Meeting agendas</source>
        <extracomment>zh: 会议议程</extracomment>
        <translation>Órdenes del día</translation>
    </message>
</context>
<context>
    <name>mthl_col_sn</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>No.</source>
        <extracomment>zh: 编号</extracomment>
        <translation>N.º</translation>
    </message>
</context>
<context>
    <name>mthl_col_agenda</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Agenda</source>
        <extracomment>zh: 议程名称</extracomment>
        <translation>Orden del día</translation>
    </message>
</context>
<context>
    <name>mthl_col_state</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>State</source>
        <extracomment>zh: 状态</extracomment>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>mthl_members</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Members</source>
        <extracomment>zh: 代表</extracomment>
        <translation>Miembros</translation>
    </message>
</context>
<context>
    <name>mthl_members_hint</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Drag a member onto a seat; a member dropped on a taken seat swaps places.</source>
        <extracomment>zh: 将代表拖到座位上；拖到已有代表的座位时两人互换位置。</extracomment>
        <translation>Arrastre un miembro a un asiento; si lo suelta en un asiento ocupado, ambos intercambian sus lugares.</translation>
    </message>
</context>
<context>
    <name>mthl_col_number</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>No.</source>
        <extracomment>zh: 编号</extracomment>
        <translation>N.º</translation>
    </message>
</context>
<context>
    <name>mthl_col_member</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Name</source>
        <extracomment>zh: 姓名</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>mthl_col_delegation</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Delegation</source>
        <extracomment>zh: 代表团</extracomment>
        <translation>Delegación</translation>
    </message>
</context>
<context>
    <name>mthl_filter</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Show by</source>
        <extracomment>zh: 筛选字段</extracomment>
        <translation>Filtrar por</translation>
    </message>
</context>
<context>
    <name>mthl_filter_name</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Name</source>
        <extracomment>zh: 姓名</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>mthl_filter_delegation</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Delegation</source>
        <extracomment>zh: 代表团</extracomment>
        <translation>Delegación</translation>
    </message>
</context>
<context>
    <name>mthl_filter_nation</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Nation</source>
        <extracomment>zh: 国家</extracomment>
        <translation>País</translation>
    </message>
</context>
<context>
    <name>mthl_filter_language</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Language</source>
        <extracomment>zh: 语言</extracomment>
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>mthl_filter_address</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Address</source>
        <extracomment>zh: 地址</extracomment>
        <translation>Dirección</translation>
    </message>
</context>
<context>
    <name>mthl_filter_post</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Post</source>
        <extracomment>zh: 职务</extracomment>
        <translation>Cargo</translation>
    </message>
</context>
<context>
    <name>mthl_acc_filter_text</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Filter text</source>
        <extracomment>zh: 筛选内容</extracomment>
        <translation>Texto del filtro</translation>
    </message>
</context>
<context>
    <name>mthl_tip_filter</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seats whose member's field contains this text (letter case counts); empty shows all</source>
        <extracomment>zh: 显示该字段包含此文字的代表座位（区分大小写）；为空时显示全部</extracomment>
        <translation>Asientos cuyo miembro tiene este texto en el campo (se distinguen mayúsculas y minúsculas); vacío muestra todos</translation>
    </message>
</context>
<context>
    <name>mthl_start_filter</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Filter</source>
        <extracomment>zh: 筛选</extracomment>
        <translation>Filtrar</translation>
    </message>
</context>
<context>
    <name>mthl_end_filter</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Show all</source>
        <extracomment>zh: 显示全部</extracomment>
        <translation>Ver todos</translation>
    </message>
</context>
<context>
    <name>mthl_seat_onetoone</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seat by number</source>
        <extracomment>zh: 按编号入座</extracomment>
        <translation>Asignar por número</translation>
    </message>
</context>
<context>
    <name>mthl_tip_onetoone</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Every seat gets the member whose number is the seat's label</source>
        <extracomment>zh: 每个座位安排编号与座位编号相同的代表</extracomment>
        <translation>Cada asiento recibe al miembro cuyo número coincide con la etiqueta del asiento</translation>
    </message>
</context>
<context>
    <name>mthl_seat_saving</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Save seating</source>
        <extracomment>zh: 保存座位安排</extracomment>
        <translation>Guardar asignación</translation>
    </message>
</context>
<context>
    <name>mthl_seat_hall</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seats of the agenda</source>
        <extracomment>zh: 议程座位</extracomment>
        <translation>Asientos del orden del día</translation>
    </message>
</context>
<context>
    <name>mthl_seating_hint</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Choose an agenda, then drag members onto seats (or select a member and press Space on a seat).</source>
        <extracomment>zh: 先选择议程，再将代表拖到座位上（或选中代表后在座位上按空格键）。</extracomment>
        <translation>Elija un orden del día y arrastre los miembros a los asientos (o seleccione un miembro y pulse Space sobre un asiento).</translation>
    </message>
</context>
<context>
    <name>mthl_seat_file</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seat layout file</source>
        <extracomment>zh: 座位布局文件</extracomment>
        <translation>Archivo de distribución de asientos</translation>
    </message>
</context>
<context>
    <name>mthl_seat_export</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Export…</source>
        <extracomment>zh: 导出…</extracomment>
        <translation>Exportar…</translation>
    </message>
</context>
<context>
    <name>mthl_seat_import</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Import…</source>
        <extracomment>zh: 导入…</extracomment>
        <translation>Importar…</translation>
    </message>
</context>
<context>
    <name>mthl_txt_seat_not_database</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>This file cannot be opened as a seat layout file (it is not a database). The hall was not changed.</source>
        <extracomment>zh: 无法打开此座位布局文件（不是数据库文件），会场未改变。</extracomment>
        <translation>Este archivo no se puede abrir como archivo de distribución de asientos (no es una base de datos). La sala no se modificó.</translation>
    </message>
</context>
<context>
    <name>mthl_txt_seat_replace_ask</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Replace the hall with the layout of %1: %2 seats, %3 pictures?</source>
        <extracomment>zh: 用 %1 的布局替换会场：%2 个座位，%3 张图片？</extracomment>
        <translation>¿Sustituir la sala por la distribución de %1: %2 asientos, %3 imágenes?</translation>
    </message>
</context>
<context>
    <name>mthl_txt_seat_imported</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>The hall now has the layout of %1: %2 seats, %3 pictures.</source>
        <extracomment>zh: 会场已采用 %1 的布局：%2 个座位，%3 张图片。</extracomment>
        <translation>La sala tiene ahora la distribución de %1: %2 asientos, %3 imágenes.</translation>
    </message>
</context>
<context>
    <name>mthl_txt_seat_not_regular</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>This is not a regular file (a folder, a device or a pipe) and was not read. The hall was not changed.</source>
        <extracomment>zh: 这不是普通文件（文件夹、设备或管道），未读取，会场未改变。</extracomment>
        <translation>No es un archivo normal (es una carpeta, un dispositivo o una tubería) y no se leyó. La sala no se modificó.</translation>
    </message>
</context>
<context>
    <name>mthl_txt_seat_too_large</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>The seat layout file is too large (more than 256 MB) and was not read. The hall was not changed.</source>
        <extracomment>zh: 座位布局文件过大（超过 256 MB），未读取，会场未改变。</extracomment>
        <translation>El archivo de distribución de asientos es demasiado grande (más de 256 MB) y no se leyó. La sala no se modificó.</translation>
    </message>
</context>
<context>
    <name>mthl_txt_seat_not_seat_file</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>This file is not a seat layout file (it must hold the tables UnitProp, Back and Bmp, and nothing else). The hall was not changed.</source>
        <extracomment>zh: 此文件不是座位布局文件（只能包含 UnitProp、Back 和 Bmp 三个表），会场未改变。</extracomment>
        <translation>Este archivo no es un archivo de distribución de asientos (debe contener las tablas UnitProp, Back y Bmp, y nada más). La sala no se modificó.</translation>
    </message>
</context>
<context>
    <name>mthl_txt_seat_no_size</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>The seat layout file holds no valid hall size. The hall was not changed.</source>
        <extracomment>zh: 座位布局文件中没有有效的会场大小，会场未改变。</extracomment>
        <translation>El archivo de distribución de asientos no contiene un tamaño de sala válido. La sala no se modificó.</translation>
    </message>
</context>
<context>
    <name>mthl_txt_seat_missing_seats</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>The seat layout file does not hold one seat record for each of the 512 unit addresses. The hall was not changed.</source>
        <extracomment>zh: 座位布局文件中的座位记录不是 512 条完整记录，会场未改变。</extracomment>
        <translation>El archivo de distribución de asientos no contiene un registro de asiento para cada una de las 512 direcciones de unidad. La sala no se modificó.</translation>
    </message>
</context>
<context>
    <name>mthl_txt_seat_bad_picture</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>A picture in the seat layout file cannot be read. The hall was not changed.</source>
        <extracomment>zh: 座位布局文件中的图片无法读取，会场未改变。</extracomment>
        <translation>No se puede leer una imagen del archivo de distribución de asientos. La sala no se modificó.</translation>
    </message>
</context>
<context>
    <name>mthl_txt_seat_cannot_write</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>The seat layout file could not be written.</source>
        <extracomment>zh: 无法写入座位布局文件。</extracomment>
        <translation>No se pudo escribir el archivo de distribución de asientos.</translation>
    </message>
</context>
<context>
    <name>mthl_txt_colour</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Caption colour</source>
        <extracomment>zh: 文字颜色</extracomment>
        <translation>Color del rótulo</translation>
    </message>
</context>
<context>
    <name>mthl_txt_font</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Caption font</source>
        <extracomment>zh: 标题字体</extracomment>
        <translation>Fuente del rótulo</translation>
    </message>
</context>
<context>
    <name>mthl_txt_bad_hall_size</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>The hall must be 1 to 32767 pixels wide and high.</source>
        <extracomment>zh: 会场的宽度和高度必须在 1 到 32767 像素之间。</extracomment>
        <translation>La sala debe medir de 1 a 32767 píxeles de ancho y de alto.</translation>
    </message>
</context>
<context>
    <name>mthl_txt_not_stored</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seats with a unit address outside 1..528 cannot be kept in the hall layout; they were not saved.</source>
        <extracomment>zh: 单元地址不在 1..528 范围内的座位无法保存到会场布局中，未被保存。</extracomment>
        <translation>Los asientos con una dirección de unidad fuera de 1..528 no se pueden conservar en el plano de la sala; no se guardaron.</translation>
    </message>
</context>
<context>
    <name>mthl_undo_title</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Change title</source>
        <extracomment>zh: 修改标题</extracomment>
        <translation>Cambiar título</translation>
    </message>
</context>
<context>
    <name>mthl_undo_numbers</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Change numbers</source>
        <extracomment>zh: 修改编号</extracomment>
        <translation>Cambiar números</translation>
    </message>
</context>
<context>
    <name>mthl_undo_property</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Change seat</source>
        <extracomment>zh: 修改座位</extracomment>
        <translation>Cambiar asiento</translation>
    </message>
</context>
<context>
    <name>mthl_undo_address</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Change address</source>
        <extracomment>zh: 修改地址</extracomment>
        <translation>Cambiar dirección</translation>
    </message>
</context>
<context>
    <name>mthl_undo_picture</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Change picture</source>
        <extracomment>zh: 修改图片</extracomment>
        <translation>Cambiar imagen</translation>
    </message>
</context>
<context>
    <name>mthl_undo_colour</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Change colour</source>
        <extracomment>zh: 修改颜色</extracomment>
        <translation>Cambiar color</translation>
    </message>
</context>
<context>
    <name>mthl_undo_font</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Change font</source>
        <extracomment>zh: 修改字体</extracomment>
        <translation>Cambiar fuente</translation>
    </message>
</context>
<context>
    <name>mthl_undo_add</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Add seats</source>
        <extracomment>zh: 添加座位</extracomment>
        <translation>Añadir asientos</translation>
    </message>
</context>
<context>
    <name>mthl_undo_delete</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Delete seats</source>
        <extracomment>zh: 删除座位</extracomment>
        <translation>Eliminar asientos</translation>
    </message>
</context>
<context>
    <name>mthl_undo_align</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Align seats</source>
        <extracomment>zh: 对齐座位</extracomment>
        <translation>Alinear asientos</translation>
    </message>
</context>
<context>
    <name>mthl_undo_spacing</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Space seats</source>
        <extracomment>zh: 等距排列</extracomment>
        <translation>Espaciar asientos</translation>
    </message>
</context>
<context>
    <name>mthl_undo_move</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Move seats</source>
        <extracomment>zh: 移动座位</extracomment>
        <translation>Mover asientos</translation>
    </message>
</context>
<context>
    <name>mthl_undo_resize</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Resize seats</source>
        <extracomment>zh: 调整大小</extracomment>
        <translation>Redimensionar asientos</translation>
    </message>
</context>
<context>
    <name>mthl_txt_layout_saved</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Hall layout saved: %1 seats</source>
        <extracomment>zh: 会场布局已保存：%1 个座位</extracomment>
        <translation>Plano de la sala guardado: %1 asientos</translation>
    </message>
</context>
<context>
    <name>mthl_txt_seating_saved</name>
    <message>
        <location filename="../MeetHall.xml"/>
        <source>Seating of %1 saved: %2 members placed</source>
        <extracomment>zh: %1 的座位安排已保存：已安排 %2 人</extracomment>
        <translation>Asignación de asientos de %1 guardada: %2 miembros ubicados</translation>
    </message>
</context>
<context>
    <name>mthlcfg_title</name>
    <message>
        <location filename="../MeetHallConfig.xml"/>
        <source>Add units in rows</source>
        <extracomment>zh: 批量添加单元</extracomment>
        <translation>Añadir unidades en filas</translation>
    </message>
</context>
<context>
    <name>mthlcfg_mic_num</name>
    <message>
        <location filename="../MeetHallConfig.xml"/>
        <source>Number of units</source>
        <extracomment>zh: 单元数量</extracomment>
        <translation>Número de unidades</translation>
    </message>
</context>
<context>
    <name>mthlcfg_per_row_num</name>
    <message>
        <location filename="../MeetHallConfig.xml"/>
        <source>Units per row</source>
        <extracomment>zh: 每排数量</extracomment>
        <translation>Unidades por fila</translation>
    </message>
</context>
<context>
    <name>mthlcfg_hor_spare</name>
    <message>
        <location filename="../MeetHallConfig.xml"/>
        <source>Spacing across (px)</source>
        <extracomment>zh: 水平间距（像素）</extracomment>
        <translation>Separación horizontal (px)</translation>
    </message>
</context>
<context>
    <name>mthlcfg_ver_spare</name>
    <message>
        <location filename="../MeetHallConfig.xml"/>
        <source>Spacing down (px)</source>
        <extracomment>zh: 垂直间距（像素）</extracomment>
        <translation>Separación vertical (px)</translation>
    </message>
</context>
<context>
    <name>mthlcfg_kind</name>
    <message>
        <location filename="../MeetHallConfig.xml"/>
        <source>Unit kind</source>
        <extracomment>zh: 单元类型</extracomment>
        <translation>Tipo de unidad</translation>
    </message>
</context>
<context>
    <name>mthlcfg_add</name>
    <message>
        <location filename="../MeetHallConfig.xml"/>
        <source>Add</source>
        <extracomment>zh: 添加</extracomment>
        <translation>Añadir</translation>
    </message>
</context>
<context>
    <name>mthlcfg_cancel</name>
    <message>
        <location filename="../MeetHallConfig.xml"/>
        <source>Cancel</source>
        <extracomment>zh: 取消</extracomment>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>mthlcfg_hint</name>
    <message>
        <location filename="../MeetHallConfig.xml"/>
        <source>Seats of 60 × 60 pixels are placed below the existing ones; the hall grows when needed.</source>
        <extracomment>zh: 在现有座位下方放置 60 × 60 像素的座位，会场不够大时自动扩大。</extracomment>
        <translation>Se colocan asientos de 60 × 60 píxeles debajo de los existentes; la sala se amplía cuando hace falta.</translation>
    </message>
</context>
<context>
    <name>mb_title</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Member management</source>
        <extracomment>zh: 代表管理</extracomment>
        <translation>Gestión de miembros</translation>
    </message>
</context>
<context>
    <name>mb_tab_info</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Members</source>
        <extracomment>zh: 代表资料</extracomment>
        <translation>Miembros</translation>
    </message>
</context>
<context>
    <name>mb_tab_group</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Groups</source>
        <extracomment>zh: 代表分组</extracomment>
        <translation>Grupos</translation>
    </message>
</context>
<context>
    <name>mb_tip_return</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Back to the main window</source>
        <extracomment>zh: 返回主窗口</extracomment>
        <translation>Volver a la ventana principal</translation>
    </message>
</context>
<context>
    <name>mb_list</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Members</source>
        <extracomment>zh: 代表列表</extracomment>
        <translation>Miembros</translation>
    </message>
</context>
<context>
    <name>mb_col_sn</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>No.</source>
        <extracomment>zh: 编号</extracomment>
        <translation>N.º</translation>
    </message>
</context>
<context>
    <name>mb_col_name</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Name</source>
        <extracomment>zh: 姓名</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>mb_col_delegation</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Delegation</source>
        <extracomment>zh: 代表团</extracomment>
        <translation>Delegación</translation>
    </message>
</context>
<context>
    <name>mb_col_workplace</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Work place</source>
        <extracomment>zh: 工作单位</extracomment>
        <translation>Lugar de trabajo</translation>
    </message>
</context>
<context>
    <name>mb_col_post</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Post</source>
        <extracomment>zh: 职务</extracomment>
        <translation>Cargo</translation>
    </message>
</context>
<context>
    <name>mb_add</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Add</source>
        <extracomment>zh: 添加</extracomment>
        <translation>Añadir</translation>
    </message>
</context>
<context>
    <name>mb_edit</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Edit</source>
        <extracomment>zh: 编辑</extracomment>
        <translation>Editar</translation>
    </message>
</context>
<context>
    <name>mb_del</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Delete</source>
        <extracomment>zh: 删除</extracomment>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>mb_save</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Save</source>
        <extracomment>zh: 保存</extracomment>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>mb_discard</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Discard</source>
        <extracomment>zh: 放弃</extracomment>
        <translation>Descartar</translation>
    </message>
</context>
<context>
    <name>mb_prev</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Previous</source>
        <extracomment>zh: 上一个</extracomment>
        <translation>Anterior</translation>
    </message>
</context>
<context>
    <name>mb_next</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Next</source>
        <extracomment>zh: 下一个</extracomment>
        <translation>Siguiente</translation>
    </message>
</context>
<context>
    <name>mb_import</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Import…</source>
        <extracomment>zh: 导入…</extracomment>
        <translation>Importar…</translation>
    </message>
</context>
<context>
    <name>mb_import_tip</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Import a member list from a CSV or XLSX sheet</source>
        <extracomment>zh: 从 CSV 或 XLSX 表格导入代表名单</extracomment>
        <translation>Importar una lista de miembros desde una hoja CSV o XLSX</translation>
    </message>
</context>
<context>
    <name>mb_export</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Export…</source>
        <extracomment>zh: 导出…</extracomment>
        <translation>Exportar…</translation>
    </message>
</context>
<context>
    <name>mb_export_tip</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Export the member list to a CSV or XLSX sheet</source>
        <extracomment>zh: 将代表名单导出为 CSV 或 XLSX 表格</extracomment>
        <translation>Exportar la lista de miembros a una hoja CSV o XLSX</translation>
    </message>
</context>
<context>
    <name>mb_lists</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Choice lists…</source>
        <extracomment>zh: 自定义列表…</extracomment>
        <translation>Listas de opciones…</translation>
    </message>
</context>
<context>
    <name>mb_lists_tip</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Edit the delegation, nation and language lists</source>
        <extracomment>zh: 编辑代表团、国籍和语言列表</extracomment>
        <translation>Editar las listas de delegaciones, nacionalidades e idiomas</translation>
    </message>
</context>
<context>
    <name>mb_form</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Member data</source>
        <extracomment>zh: 代表资料</extracomment>
        <translation>Datos del miembro</translation>
    </message>
</context>
<context>
    <name>mb_name</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Name</source>
        <extracomment>zh: 姓名</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>mb_sex</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Sex</source>
        <extracomment>zh: 性别</extracomment>
        <translation>Sexo</translation>
    </message>
</context>
<context>
    <name>mb_seat</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Seat number</source>
        <extracomment>zh: 座位号</extracomment>
        <translation>N.º de asiento</translation>
    </message>
</context>
<context>
    <name>mb_sn</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Member number</source>
        <extracomment>zh: 代表编号</extracomment>
        <translation>N.º de miembro</translation>
    </message>
</context>
<context>
    <name>mb_delegation</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Delegation</source>
        <extracomment>zh: 代表团</extracomment>
        <translation>Delegación</translation>
    </message>
</context>
<context>
    <name>mb_nation</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Nation</source>
        <extracomment>zh: 国籍</extracomment>
        <translation>Nacionalidad</translation>
    </message>
</context>
<context>
    <name>mb_lang</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Language</source>
        <extracomment>zh: 语言</extracomment>
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>mb_workplace</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Work place</source>
        <extracomment>zh: 工作单位</extracomment>
        <translation>Lugar de trabajo</translation>
    </message>
</context>
<context>
    <name>mb_addr</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Address</source>
        <extracomment>zh: 地址</extracomment>
        <translation>Dirección</translation>
    </message>
</context>
<context>
    <name>mb_post</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Post</source>
        <extracomment>zh: 职务</extracomment>
        <translation>Cargo</translation>
    </message>
</context>
<context>
    <name>mb_tele</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Telephone</source>
        <extracomment>zh: 电话</extracomment>
        <translation>Teléfono</translation>
    </message>
</context>
<context>
    <name>mb_email</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>E-mail</source>
        <extracomment>zh: 电子邮件</extracomment>
        <translation>Correo electrónico</translation>
    </message>
</context>
<context>
    <name>mb_postcode</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Post code</source>
        <extracomment>zh: 邮编</extracomment>
        <translation>Código postal</translation>
    </message>
</context>
<context>
    <name>mb_photo</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Photo</source>
        <extracomment>zh: 照片</extracomment>
        <translation>Foto</translation>
    </message>
</context>
<context>
    <name>mb_photo_set</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Choose photo…</source>
        <extracomment>zh: 选择照片…</extracomment>
        <translation>Elegir foto…</translation>
    </message>
</context>
<context>
    <name>mb_photo_clr</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Remove photo</source>
        <extracomment>zh: 清除照片</extracomment>
        <translation>Quitar foto</translation>
    </message>
</context>
<context>
    <name>mb_card</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Member card</source>
        <extracomment>zh: 代表证预览</extracomment>
        <translation>Credencial del miembro</translation>
    </message>
</context>
<context>
    <name>mb_card_set</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Card background…</source>
        <extracomment>zh: 设置背景…</extracomment>
        <translation>Fondo de la credencial…</translation>
    </message>
</context>
<context>
    <name>mb_card_clr</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Built-in background</source>
        <extracomment>zh: 恢复默认背景</extracomment>
        <translation>Fondo predeterminado</translation>
    </message>
</context>
<context>
    <name>mb_groups_none</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Member groups are not used by this system.</source>
        <extracomment>zh: 本系统不使用代表分组。</extracomment>
        <translation>Este sistema no utiliza grupos de miembros.</translation>
    </message>
</context>
<context>
    <name>strSnRange</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>The member number must be between 1 and 512.</source>
        <extracomment>zh: 代表编号必须在 1 到 512 之间。</extracomment>
        <translation>El número de miembro debe estar entre 1 y 512.</translation>
    </message>
</context>
<context>
    <name>strPhotoPathLong</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>The path of this picture is too long (at most 259 characters).</source>
        <extracomment>zh: 图片路径过长（最多 259 个字符）。</extracomment>
        <translation>La ruta de esta imagen es demasiado larga (259 caracteres como máximo).</translation>
    </message>
</context>
<context>
    <name>mb_sheet_filter</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Member sheets</source>
        <extracomment>zh: 代表名单表格</extracomment>
        <translation>Hojas de miembros</translation>
    </message>
</context>
<context>
    <name>mb_import_fail</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>The sheet could not be read: %1</source>
        <extracomment>zh: 无法读取表格：%1</extracomment>
        <translation>No se pudo leer la hoja: %1</translation>
    </message>
</context>
<context>
    <name>mb_import_none</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Nothing was imported: no row of the sheet can be taken.</source>
        <extracomment>zh: 未导入任何内容：表格中没有可导入的行。</extracomment>
        <translation>No se importó nada: no se puede tomar ninguna fila de la hoja.</translation>
    </message>
</context>
<context>
    <name>mb_import_done</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>%1 members imported.</source>
        <extracomment>zh: 已导入 %1 名代表。</extracomment>
        <translation>%1 miembros importados.</translation>
    </message>
</context>
<context>
    <name>mb_export_done</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>%1 members exported.</source>
        <extracomment>zh: 已导出 %1 名代表。</extracomment>
        <translation>%1 miembros exportados.</translation>
    </message>
</context>
<context>
    <name>mb_export_fail</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>The sheet could not be written: %1</source>
        <extracomment>zh: 无法写入表格：%1</extracomment>
        <translation>No se pudo escribir la hoja: %1</translation>
    </message>
</context>
<context>
    <name>mb_search_prompt</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Search…</source>
        <extracomment>zh: 搜索…</extracomment>
        <translation>Buscar…</translation>
    </message>
</context>
<context>
    <name>mb_search_acc</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Search the member list</source>
        <extracomment>zh: 搜索人员列表</extracomment>
        <translation>Buscar en la lista de miembros</translation>
    </message>
</context>
<context>
    <name>mb_search_tip</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Shows the members whose number, name, delegation, work place or post contain the text (Ctrl+F; Esc clears)</source>
        <extracomment>zh: 显示编号、姓名、代表团、工作单位或职务包含此文字的人员（Ctrl+F；Esc 清除）</extracomment>
        <translation>Muestra los miembros cuyo número, nombre, delegación, lugar de trabajo o cargo contienen el texto (Ctrl+F; Esc lo borra)</translation>
    </message>
</context>
<context>
    <name>mb_txt_saved</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>Member %1 saved: %2</source>
        <extracomment>zh: 人员 %1 已保存：%2</extracomment>
        <translation>Miembro %1 guardado: %2</translation>
    </message>
</context>
<context>
    <name>mb_txt_deleted</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>%1 member(s) deleted</source>
        <extracomment>zh: 已删除 %1 名人员</extracomment>
        <translation>%1 miembro(s) eliminado(s)</translation>
    </message>
</context>
<context>
    <name>mb_txt_restored</name>
    <message>
        <location filename="../MeetMember.xml"/>
        <source>%1 member(s) restored</source>
        <extracomment>zh: 已恢复 %1 名人员</extracomment>
        <translation>%1 miembro(s) restaurado(s)</translation>
    </message>
</context>
<context>
    <name>mlcs_title</name>
    <message>
        <location filename="../MemListCustom.xml"/>
        <source>Choice lists</source>
        <extracomment>zh: 自定义列表</extracomment>
        <translation>Listas de opciones</translation>
    </message>
</context>
<context>
    <name>mlcs_delegation</name>
    <message>
        <location filename="../MemListCustom.xml"/>
        <source>Delegations</source>
        <extracomment>zh: 代表团</extracomment>
        <translation>Delegaciones</translation>
    </message>
</context>
<context>
    <name>mlcs_nation</name>
    <message>
        <location filename="../MemListCustom.xml"/>
        <source>Nations</source>
        <extracomment>zh: 国籍</extracomment>
        <translation>Nacionalidades</translation>
    </message>
</context>
<context>
    <name>mlcs_lang</name>
    <message>
        <location filename="../MemListCustom.xml"/>
        <source>Languages</source>
        <extracomment>zh: 语言</extracomment>
        <translation>Idiomas</translation>
    </message>
</context>
<context>
    <name>mlcs_hint</name>
    <message>
        <location filename="../MemListCustom.xml"/>
        <source>One entry per line: at most 128 entries of 63 characters.</source>
        <extracomment>zh: 每行一项：最多 128 项，每项最多 63 个字符。</extracomment>
        <translation>Una entrada por línea: como máximo 128 entradas de 63 caracteres.</translation>
    </message>
</context>
<context>
    <name>mlcs_ok</name>
    <message>
        <location filename="../MemListCustom.xml"/>
        <source>OK</source>
        <extracomment>zh: 确定</extracomment>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>mlcs_cancel</name>
    <message>
        <location filename="../MemListCustom.xml"/>
        <source>Cancel</source>
        <extracomment>zh: 取消</extracomment>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>mbi_title</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>Import members</source>
        <extracomment>zh: 导入代表</extracomment>
        <translation>Importar miembros</translation>
    </message>
</context>
<context>
    <name>acc_mbi_rows</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>Rows to import</source>
        <extracomment>zh: 待导入的行</extracomment>
        <translation>Filas que se importarán</translation>
    </message>
</context>
<context>
    <name>mbi_col_line</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>Row</source>
        <extracomment>zh: 行</extracomment>
        <translation>Fila</translation>
    </message>
</context>
<context>
    <name>mbi_col_sn</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>No.</source>
        <extracomment>zh: 编号</extracomment>
        <translation>N.º</translation>
    </message>
</context>
<context>
    <name>mbi_col_name</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>Name</source>
        <extracomment>zh: 姓名</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>mbi_col_result</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>What happens</source>
        <extracomment>zh: 处理结果</extracomment>
        <translation>Qué ocurre</translation>
    </message>
</context>
<context>
    <name>mbi_ok</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>Import</source>
        <extracomment>zh: 导入</extracomment>
        <translation>Importar</translation>
    </message>
</context>
<context>
    <name>mbi_cancel</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>Cancel</source>
        <extracomment>zh: 取消</extracomment>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>mbi_summary</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>%1 rows: %2 new, %3 replace existing members, %4 rejected. Nothing is written until you press Import.</source>
        <extracomment>zh: 共 %1 行：新增 %2，替换 %3，拒绝 %4。按“导入”之前不会写入任何数据。</extracomment>
        <translation>%1 filas: %2 nuevas, %3 sustituyen a miembros existentes, %4 rechazadas. No se escribe nada hasta que pulse «Importar».</translation>
    </message>
</context>
<context>
    <name>mbi_ignored</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>Columns left out: %1</source>
        <extracomment>zh: 未使用的列：%1</extracomment>
        <translation>Columnas no utilizadas: %1</translation>
    </message>
</context>
<context>
    <name>mbi_new</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>New member</source>
        <extracomment>zh: 新增代表</extracomment>
        <translation>Miembro nuevo</translation>
    </message>
</context>
<context>
    <name>mbi_replaces</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>Replaces member %1</source>
        <extracomment>zh: 替换代表 %1</extracomment>
        <translation>Sustituye al miembro %1</translation>
    </message>
</context>
<context>
    <name>mbi_rejected</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>Rejected: %1</source>
        <extracomment>zh: 拒绝：%1</extracomment>
        <translation>Rechazada: %1</translation>
    </message>
</context>
<context>
    <name>mbi_no_number</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>no member number</source>
        <extracomment>zh: 缺少代表编号</extracomment>
        <translation>sin número de miembro</translation>
    </message>
</context>
<context>
    <name>mbi_bad_number</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>“%1” is not a number</source>
        <extracomment>zh: “%1”不是数字</extracomment>
        <translation>«%1» no es un número</translation>
    </message>
</context>
<context>
    <name>mbi_out_of_range</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>number %1 is outside 1..512</source>
        <extracomment>zh: 编号 %1 不在 1..512 范围内</extracomment>
        <translation>el número %1 está fuera de 1..512</translation>
    </message>
</context>
<context>
    <name>mbi_duplicate</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>the number is also on row %1</source>
        <extracomment>zh: 该编号在第 %1 行重复</extracomment>
        <translation>el número también figura en la fila %1</translation>
    </message>
</context>
<context>
    <name>mbi_too_long</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>%1 has %2 characters, at most %3</source>
        <extracomment>zh: %1 有 %2 个字符，最多 %3 个</extracomment>
        <translation>%1 tiene %2 caracteres (como máximo %3)</translation>
    </message>
</context>
<context>
    <name>mbi_bad_sex</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>sex “%1” is neither male nor female</source>
        <extracomment>zh: 性别“%1”无法识别</extracomment>
        <translation>el sexo «%1» no es ni hombre ni mujer</translation>
    </message>
</context>
<context>
    <name>mbi_photo_missing</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>photo file “%1” not found</source>
        <extracomment>zh: 找不到照片文件“%1”</extracomment>
        <translation>no se encontró el archivo de foto «%1»</translation>
    </message>
</context>
<context>
    <name>mbi_photo_bad</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>photo file “%1” is not a picture</source>
        <extracomment>zh: 照片文件“%1”不是图片</extracomment>
        <translation>el archivo de foto «%1» no es una imagen</translation>
    </message>
</context>
<context>
    <name>mbi_list_full</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>the %1 list is full (128 entries); “%2” cannot join it</source>
        <extracomment>zh: %1列表已满（128 项），无法加入“%2”</extracomment>
        <translation>la lista «%1» está llena (128 entradas); no se puede añadir «%2»</translation>
    </message>
</context>
<context>
    <name>mbi_adds</name>
    <message>
        <location filename="../MemberImport.xml"/>
        <source>adds “%2” to the %1 list</source>
        <extracomment>zh: 将“%2”加入%1列表</extracomment>
        <translation>añade «%2» a la lista «%1»</translation>
    </message>
</context>
<context>
    <name>rc_title</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Reports</source>
        <extracomment>zh: 报表统计</extracomment>
        <translation>Informes</translation>
    </message>
</context>
<context>
    <name>rc_tip_return</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Back to the main window</source>
        <extracomment>zh: 返回主窗口</extracomment>
        <translation>Volver a la ventana principal</translation>
    </message>
</context>
<context>
    <name>rc_pages</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Reports</source>
        <extracomment>zh: 报表</extracomment>
        <translation>Informes</translation>
    </message>
</context>
<context>
    <name>rc_opt_day</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Meeting schedule</source>
        <extracomment>zh: 会议日程</extracomment>
        <translation>Programa de reuniones</translation>
    </message>
</context>
<context>
    <name>rc_opt_agenda</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Vote items</source>
        <extracomment>zh: 表决议题</extracomment>
        <translation>Votaciones</translation>
    </message>
</context>
<context>
    <name>rc_opt_unit</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Members</source>
        <extracomment>zh: 代表信息</extracomment>
        <translation>Miembros</translation>
    </message>
</context>
<context>
    <name>rc_opt_sign_all</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Sign-in details</source>
        <extracomment>zh: 签到明细</extracomment>
        <translation>Detalle de asistencia</translation>
    </message>
</context>
<context>
    <name>rc_opt_sign_result</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Sign-in results</source>
        <extracomment>zh: 签到统计</extracomment>
        <translation>Resultados de asistencia</translation>
    </message>
</context>
<context>
    <name>rc_opt_vote_all</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Vote details</source>
        <extracomment>zh: 表决明细</extracomment>
        <translation>Detalle de votaciones</translation>
    </message>
</context>
<context>
    <name>rc_opt_vote_result</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Vote results</source>
        <extracomment>zh: 表决统计</extracomment>
        <translation>Resultados de votaciones</translation>
    </message>
</context>
<context>
    <name>rc_opt_nosign</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Absentees</source>
        <extracomment>zh: 未签到人员</extracomment>
        <translation>Ausentes</translation>
    </message>
</context>
<context>
    <name>rc_opt_speakers</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Speakers</source>
        <extracomment>zh: 发言记录</extracomment>
        <translation>Oradores</translation>
    </message>
</context>
<context>
    <name>rc_opt_speaker_totals</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Speaker totals</source>
        <extracomment>zh: 发言统计</extracomment>
        <translation>Totales por orador</translation>
    </message>
</context>
<context>
    <name>rc_spk_meeting</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Meeting</source>
        <extracomment>zh: 会议</extracomment>
        <translation>Reunión</translation>
    </message>
</context>
<context>
    <name>rc_spk_meeting_tip</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>The meeting whose speeches are listed</source>
        <extracomment>zh: 要列出其发言的会议</extracomment>
        <translation>La reunión cuyas intervenciones se listan</translation>
    </message>
</context>
<context>
    <name>rc_spk_all_meetings</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>All meetings</source>
        <extracomment>zh: 全部会议</extracomment>
        <translation>Todas las reuniones</translation>
    </message>
</context>
<context>
    <name>rc_earlier_run</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>%1 -- earlier run, replaced %2</source>
        <extracomment>zh: %1 -- 此前的结果，替换于 %2</extracomment>
        <translation>%1 -- ejecución anterior, sustituida el %2</translation>
    </message>
</context>
<context>
    <name>rc_export_xlsx</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Spreadsheet</source>
        <extracomment>zh: 电子表格</extracomment>
        <translation>Hoja de cálculo</translation>
    </message>
</context>
<context>
    <name>rc_export_xlsx_tip</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Export this list to a spreadsheet (.xlsx) and open it</source>
        <extracomment>zh: 将本列表导出为电子表格（.xlsx）并打开</extracomment>
        <translation>Exporta esta lista a una hoja de cálculo (.xlsx) y la abre</translation>
    </message>
</context>
<context>
    <name>rc_export_csv</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>CSV</source>
        <extracomment>zh: CSV</extracomment>
        <translation>CSV</translation>
    </message>
</context>
<context>
    <name>rc_export_csv_tip</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Export this list as CSV (UTF-8) and open it</source>
        <extracomment>zh: 将本列表导出为 CSV（UTF-8）并打开</extracomment>
        <translation>Exporta esta lista como CSV (UTF-8) y la abre</translation>
    </message>
</context>
<context>
    <name>rc_export_pdf</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>PDF</source>
        <extracomment>zh: PDF</extracomment>
        <translation>PDF</translation>
    </message>
</context>
<context>
    <name>rc_export_pdf_tip</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Export this list as a printable PDF and open it</source>
        <extracomment>zh: 将本列表导出为可打印的 PDF 并打开</extracomment>
        <translation>Exporta esta lista como PDF imprimible y lo abre</translation>
    </message>
</context>
<context>
    <name>rc_sign_item</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Sign-in item</source>
        <extracomment>zh: 签到项</extracomment>
        <translation>Asistencia</translation>
    </message>
</context>
<context>
    <name>rc_sign_item_tip</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>The sign-in item whose units are listed</source>
        <extracomment>zh: 要列出其单元的签到项</extracomment>
        <translation>El registro de asistencia cuyas unidades se listan</translation>
    </message>
</context>
<context>
    <name>rc_vote_item</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Vote item</source>
        <extracomment>zh: 表决项</extracomment>
        <translation>Votación</translation>
    </message>
</context>
<context>
    <name>rc_vote_item_tip</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>The vote item whose choices are listed</source>
        <extracomment>zh: 要列出其表决结果的表决项</extracomment>
        <translation>La votación cuyas opciones se listan</translation>
    </message>
</context>
<context>
    <name>rc_col_sn</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>No.</source>
        <extracomment>zh: 编号</extracomment>
        <translation>N.º</translation>
    </message>
</context>
<context>
    <name>rc_col_meet_name</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Meeting</source>
        <extracomment>zh: 会议名称</extracomment>
        <translation>Reunión</translation>
    </message>
</context>
<context>
    <name>rc_col_place</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Place</source>
        <extracomment>zh: 会议地点</extracomment>
        <translation>Lugar</translation>
    </message>
</context>
<context>
    <name>rc_col_participants</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Participants</source>
        <extracomment>zh: 参会人员</extracomment>
        <translation>Participantes</translation>
    </message>
</context>
<context>
    <name>rc_col_start</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Start</source>
        <extracomment>zh: 开始日期</extracomment>
        <translation>Inicio</translation>
    </message>
</context>
<context>
    <name>rc_col_end</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>End</source>
        <extracomment>zh: 结束日期</extracomment>
        <translation>Fin</translation>
    </message>
</context>
<context>
    <name>rc_col_notes</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Notes</source>
        <extracomment>zh: 会议说明</extracomment>
        <translation>Notas</translation>
    </message>
</context>
<context>
    <name>rc_col_vote_name</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Name</source>
        <extracomment>zh: 名称</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>rc_col_result_title</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Result title</source>
        <extracomment>zh: 结果标题</extracomment>
        <translation>Título del resultado</translation>
    </message>
</context>
<context>
    <name>rc_col_type</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Type</source>
        <extracomment>zh: 类型</extracomment>
        <translation>Tipo</translation>
    </message>
</context>
<context>
    <name>rc_col_named</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Ballot</source>
        <extracomment>zh: 记名方式</extracomment>
        <translation>Modalidad</translation>
    </message>
</context>
<context>
    <name>rc_col_voters</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Voters</source>
        <extracomment>zh: 投票人</extracomment>
        <translation>Votantes</translation>
    </message>
</context>
<context>
    <name>rc_col_show</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Result display</source>
        <extracomment>zh: 结果显示</extracomment>
        <translation>Visualización</translation>
    </message>
</context>
<context>
    <name>rc_col_voter_total</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Voter total</source>
        <extracomment>zh: 投票人数</extracomment>
        <translation>Total votantes</translation>
    </message>
</context>
<context>
    <name>rc_col_pass</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Pass rule</source>
        <extracomment>zh: 通过率</extracomment>
        <translation>Umbral</translation>
    </message>
</context>
<context>
    <name>rc_col_item1</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Item 1</source>
        <extracomment>zh: 选项 1</extracomment>
        <translation>Opción 1</translation>
    </message>
</context>
<context>
    <name>rc_col_item2</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Item 2</source>
        <extracomment>zh: 选项 2</extracomment>
        <translation>Opción 2</translation>
    </message>
</context>
<context>
    <name>rc_col_item3</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Item 3</source>
        <extracomment>zh: 选项 3</extracomment>
        <translation>Opción 3</translation>
    </message>
</context>
<context>
    <name>rc_col_item4</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Item 4</source>
        <extracomment>zh: 选项 4</extracomment>
        <translation>Opción 4</translation>
    </message>
</context>
<context>
    <name>rc_col_item5</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Item 5</source>
        <extracomment>zh: 选项 5</extracomment>
        <translation>Opción 5</translation>
    </message>
</context>
<context>
    <name>rc_col_item6</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Item 6</source>
        <extracomment>zh: 选项 6</extracomment>
        <translation>Opción 6</translation>
    </message>
</context>
<context>
    <name>rc_col_item7</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Item 7</source>
        <extracomment>zh: 选项 7</extracomment>
        <translation>Opción 7</translation>
    </message>
</context>
<context>
    <name>rc_col_votes1</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Votes 1</source>
        <extracomment>zh: 票数 1</extracomment>
        <translation>Votos 1</translation>
    </message>
</context>
<context>
    <name>rc_col_votes2</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Votes 2</source>
        <extracomment>zh: 票数 2</extracomment>
        <translation>Votos 2</translation>
    </message>
</context>
<context>
    <name>rc_col_votes3</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Votes 3</source>
        <extracomment>zh: 票数 3</extracomment>
        <translation>Votos 3</translation>
    </message>
</context>
<context>
    <name>rc_col_votes4</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Votes 4</source>
        <extracomment>zh: 票数 4</extracomment>
        <translation>Votos 4</translation>
    </message>
</context>
<context>
    <name>rc_col_votes5</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Votes 5</source>
        <extracomment>zh: 票数 5</extracomment>
        <translation>Votos 5</translation>
    </message>
</context>
<context>
    <name>rc_col_votes6</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Votes 6</source>
        <extracomment>zh: 票数 6</extracomment>
        <translation>Votos 6</translation>
    </message>
</context>
<context>
    <name>rc_col_votes7</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Votes 7</source>
        <extracomment>zh: 票数 7</extracomment>
        <translation>Votos 7</translation>
    </message>
</context>
<context>
    <name>rc_col_verdict</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Verdict</source>
        <extracomment>zh: 表决结论</extracomment>
        <translation>Resultado</translation>
    </message>
</context>
<context>
    <name>rc_col_member_no</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Member no.</source>
        <extracomment>zh: 代表编号</extracomment>
        <translation>N.º miembro</translation>
    </message>
</context>
<context>
    <name>rc_col_name</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Name</source>
        <extracomment>zh: 姓名</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>rc_col_sex</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Sex</source>
        <extracomment>zh: 性别</extracomment>
        <translation>Sexo</translation>
    </message>
</context>
<context>
    <name>rc_col_delegation</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Delegation</source>
        <extracomment>zh: 代表团</extracomment>
        <translation>Delegación</translation>
    </message>
</context>
<context>
    <name>rc_col_nation</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Nation</source>
        <extracomment>zh: 国籍</extracomment>
        <translation>Nacionalidad</translation>
    </message>
</context>
<context>
    <name>rc_col_language</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Language</source>
        <extracomment>zh: 语言</extracomment>
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>rc_col_seat</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Seat</source>
        <extracomment>zh: 座位号</extracomment>
        <translation>Asiento</translation>
    </message>
</context>
<context>
    <name>rc_col_workplace</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Work place</source>
        <extracomment>zh: 工作单位</extracomment>
        <translation>Lugar de trabajo</translation>
    </message>
</context>
<context>
    <name>rc_col_post</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Post</source>
        <extracomment>zh: 职务</extracomment>
        <translation>Cargo</translation>
    </message>
</context>
<context>
    <name>rc_col_address</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Address</source>
        <extracomment>zh: 地址</extracomment>
        <translation>Dirección</translation>
    </message>
</context>
<context>
    <name>rc_col_postcode</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Post code</source>
        <extracomment>zh: 邮编</extracomment>
        <translation>Cód. postal</translation>
    </message>
</context>
<context>
    <name>rc_col_phone</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Telephone</source>
        <extracomment>zh: 电话</extracomment>
        <translation>Teléfono</translation>
    </message>
</context>
<context>
    <name>rc_col_email</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>E-mail</source>
        <extracomment>zh: 电子邮件</extracomment>
        <translation>Correo electrónico</translation>
    </message>
</context>
<context>
    <name>rc_col_unit</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Unit</source>
        <extracomment>zh: 单元号</extracomment>
        <translation>Unidad</translation>
    </message>
</context>
<context>
    <name>rc_col_signed</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Signed in</source>
        <extracomment>zh: 已签到</extracomment>
        <translation>Presente</translation>
    </message>
</context>
<context>
    <name>rc_col_description</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Description</source>
        <extracomment>zh: 描述</extracomment>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>rc_col_proj_title</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Projection title</source>
        <extracomment>zh: 投影标题</extracomment>
        <translation>Título de proyección</translation>
    </message>
</context>
<context>
    <name>rc_col_expected</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Expected</source>
        <extracomment>zh: 应到</extracomment>
        <translation>Previstos</translation>
    </message>
</context>
<context>
    <name>rc_col_signed_count</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Signed in</source>
        <extracomment>zh: 实到</extracomment>
        <translation>Presentes</translation>
    </message>
</context>
<context>
    <name>rc_col_missing</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Not signed in</source>
        <extracomment>zh: 未到</extracomment>
        <translation>Ausentes</translation>
    </message>
</context>
<context>
    <name>rc_col_choice</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Choice</source>
        <extracomment>zh: 表决结果</extracomment>
        <translation>Voto</translation>
    </message>
</context>
<context>
    <name>rc_col_title</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Title</source>
        <extracomment>zh: 标题</extracomment>
        <translation>Título</translation>
    </message>
</context>
<context>
    <name>rc_opt_minutes</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Minutes</source>
        <extracomment>zh: 会议纪要</extracomment>
        <translation>Acta</translation>
    </message>
</context>
<context>
    <name>rc_min_meeting</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Meeting</source>
        <extracomment>zh: 会议</extracomment>
        <translation>Reunión</translation>
    </message>
</context>
<context>
    <name>rc_min_meeting_tip</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>The meeting whose minutes are written</source>
        <extracomment>zh: 要编写纪要的会议</extracomment>
        <translation>La reunión cuya acta se redacta</translation>
    </message>
</context>
<context>
    <name>rc_min_odt</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Write document</source>
        <extracomment>zh: 生成文档</extracomment>
        <translation>Generar documento</translation>
    </message>
</context>
<context>
    <name>rc_min_odt_tip</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Write the minutes as an OpenDocument text (.odt) and open it</source>
        <extracomment>zh: 将会议纪要写成 OpenDocument 文本（.odt）并打开</extracomment>
        <translation>Genera el acta como texto OpenDocument (.odt) y la abre</translation>
    </message>
</context>
<context>
    <name>rc_min_pdf</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Write PDF</source>
        <extracomment>zh: 生成 PDF</extracomment>
        <translation>Generar PDF</translation>
    </message>
</context>
<context>
    <name>rc_min_pdf_tip</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Write the minutes as a PDF and open it</source>
        <extracomment>zh: 将会议纪要写成 PDF 并打开</extracomment>
        <translation>Genera el acta en PDF y la abre</translation>
    </message>
</context>
<context>
    <name>rc_min_preview</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Preview of the minutes</source>
        <extracomment>zh: 会议纪要预览</extracomment>
        <translation>Vista previa del acta</translation>
    </message>
</context>
<context>
    <name>rc_min_pages</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>%1 pages</source>
        <extracomment>zh: 共 %1 页</extracomment>
        <translation>Páginas: %1</translation>
    </message>
</context>
<context>
    <name>rc_min_none</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>No meeting is scheduled: the minutes are written for a meeting of the schedule.</source>
        <extracomment>zh: 尚无会议日程：会议纪要按日程中的会议编写。</extracomment>
        <translation>No hay ninguna reunión programada: el acta se redacta para una reunión del programa.</translation>
    </message>
</context>
<context>
    <name>min_title</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Minutes</source>
        <extracomment>zh: 会议纪要</extracomment>
        <translation>Acta</translation>
    </message>
</context>
<context>
    <name>min_number</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Number</source>
        <extracomment>zh: 会议编号</extracomment>
        <translation>Número</translation>
    </message>
</context>
<context>
    <name>min_meeting</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Meeting</source>
        <extracomment>zh: 会议名称</extracomment>
        <translation>Reunión</translation>
    </message>
</context>
<context>
    <name>min_date</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Date</source>
        <extracomment>zh: 日期</extracomment>
        <translation>Fecha</translation>
    </message>
</context>
<context>
    <name>min_place</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Place</source>
        <extracomment>zh: 地点</extracomment>
        <translation>Lugar</translation>
    </message>
</context>
<context>
    <name>min_participants</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Participants</source>
        <extracomment>zh: 参会人员</extracomment>
        <translation>Participantes</translation>
    </message>
</context>
<context>
    <name>min_start</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Start</source>
        <extracomment>zh: 开始</extracomment>
        <translation>Inicio</translation>
    </message>
</context>
<context>
    <name>min_end</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>End</source>
        <extracomment>zh: 结束</extracomment>
        <translation>Fin</translation>
    </message>
</context>
<context>
    <name>min_scheduled</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>%1 (as scheduled)</source>
        <extracomment>zh: %1（计划时间）</extracomment>
        <translation>%1 (según el programa)</translation>
    </message>
</context>
<context>
    <name>min_not_recorded</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Not recorded</source>
        <extracomment>zh: 未记录</extracomment>
        <translation>No registrado</translation>
    </message>
</context>
<context>
    <name>min_chairman</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Chairman</source>
        <extracomment>zh: 主持人</extracomment>
        <translation>Presidente</translation>
    </message>
</context>
<context>
    <name>min_chairman_absent</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>%1 (did not sign in)</source>
        <extracomment>zh: %1（未签到）</extracomment>
        <translation>%1 (no registró asistencia)</translation>
    </message>
</context>
<context>
    <name>min_secretary</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Secretary</source>
        <extracomment>zh: 记录人</extracomment>
        <translation>Secretario</translation>
    </message>
</context>
<context>
    <name>min_sign_line</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Signature and date</source>
        <extracomment>zh: 签名及日期</extracomment>
        <translation>Firma y fecha</translation>
    </message>
</context>
<context>
    <name>min_attendance</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Attendance</source>
        <extracomment>zh: 出席情况</extracomment>
        <translation>Asistencia</translation>
    </message>
</context>
<context>
    <name>min_no_signin</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>No sign-in was held.</source>
        <extracomment>zh: 本次会议未进行签到。</extracomment>
        <translation>No se realizó ningún registro de asistencia.</translation>
    </message>
</context>
<context>
    <name>min_expected</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Expected</source>
        <extracomment>zh: 应到</extracomment>
        <translation>Previstos</translation>
    </message>
</context>
<context>
    <name>min_signed</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Signed in</source>
        <extracomment>zh: 实到</extracomment>
        <translation>Presentes</translation>
    </message>
</context>
<context>
    <name>min_absent</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Absent</source>
        <extracomment>zh: 未到</extracomment>
        <translation>Ausentes</translation>
    </message>
</context>
<context>
    <name>min_quorum</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Quorum</source>
        <extracomment>zh: 法定人数</extracomment>
        <translation>Quórum</translation>
    </message>
</context>
<context>
    <name>min_quorum_line</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>%1 of the required %2 signed in (%3%)</source>
        <extracomment>zh: 应到 %2 人，实到 %1 人（%3%）</extracomment>
        <translation>%1 presentes de los %2 requeridos (%3%)</translation>
    </message>
</context>
<context>
    <name>min_absent_none</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Everyone expected signed in.</source>
        <extracomment>zh: 应到人员全部签到。</extracomment>
        <translation>Todos los asistentes previstos están presentes.</translation>
    </message>
</context>
<context>
    <name>min_absent_unnamed</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Signed in by count: no names were recorded.</source>
        <extracomment>zh: 按人数签到，未记录姓名。</extracomment>
        <translation>Asistencia registrada por número: no se registraron nombres.</translation>
    </message>
</context>
<context>
    <name>min_absent_list</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Absent members</source>
        <extracomment>zh: 未到人员</extracomment>
        <translation>Miembros ausentes</translation>
    </message>
</context>
<context>
    <name>min_signin_not_held</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Sign-ins not held: %1</source>
        <extracomment>zh: 未进行的签到：%1</extracomment>
        <translation>Registros de asistencia no realizados: %1</translation>
    </message>
</context>
<context>
    <name>min_proceedings</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Proceedings</source>
        <extracomment>zh: 会议进程</extracomment>
        <translation>Desarrollo de la reunión</translation>
    </message>
</context>
<context>
    <name>min_speeches</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Speeches</source>
        <extracomment>zh: 发言</extracomment>
        <translation>Intervenciones</translation>
    </message>
</context>
<context>
    <name>min_no_speeches</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>No speeches were recorded.</source>
        <extracomment>zh: 未记录发言。</extracomment>
        <translation>No se registraron intervenciones.</translation>
    </message>
</context>
<context>
    <name>min_col_no</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>No.</source>
        <extracomment>zh: 序号</extracomment>
        <translation>N.º</translation>
    </message>
</context>
<context>
    <name>min_col_time</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Time</source>
        <extracomment>zh: 时间</extracomment>
        <translation>Hora</translation>
    </message>
</context>
<context>
    <name>min_votes</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Votes</source>
        <extracomment>zh: 表决</extracomment>
        <translation>Votaciones</translation>
    </message>
</context>
<context>
    <name>min_no_votes</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>No votes were taken.</source>
        <extracomment>zh: 未进行表决。</extracomment>
        <translation>No se realizó ninguna votación.</translation>
    </message>
</context>
<context>
    <name>min_votes_not_held</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Votes not held: %1</source>
        <extracomment>zh: 未进行的表决：%1</extracomment>
        <translation>Votaciones no realizadas: %1</translation>
    </message>
</context>
<context>
    <name>min_vote</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Vote: %1</source>
        <extracomment>zh: 表决：%1</extracomment>
        <translation>Votación: %1</translation>
    </message>
</context>
<context>
    <name>min_vote_title</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Title</source>
        <extracomment>zh: 标题</extracomment>
        <translation>Título</translation>
    </message>
</context>
<context>
    <name>min_question</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Question</source>
        <extracomment>zh: 议题</extracomment>
        <translation>Pregunta</translation>
    </message>
</context>
<context>
    <name>min_type</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Type</source>
        <extracomment>zh: 类型</extracomment>
        <translation>Tipo</translation>
    </message>
</context>
<context>
    <name>min_voters</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Voters</source>
        <extracomment>zh: 投票人数</extracomment>
        <translation>Votantes</translation>
    </message>
</context>
<context>
    <name>min_voters_line</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>%1 expected, %2 voted</source>
        <extracomment>zh: 应投 %1 人，实投 %2 人</extracomment>
        <translation>%1 previstos, %2 votaron</translation>
    </message>
</context>
<context>
    <name>min_col_choice</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Choice</source>
        <extracomment>zh: 选项</extracomment>
        <translation>Opción</translation>
    </message>
</context>
<context>
    <name>min_col_candidate</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Candidate</source>
        <extracomment>zh: 候选人</extracomment>
        <translation>Candidato</translation>
    </message>
</context>
<context>
    <name>min_col_votes</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Votes</source>
        <extracomment>zh: 票数</extracomment>
        <translation>Votos</translation>
    </message>
</context>
<context>
    <name>min_verdict</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Verdict</source>
        <extracomment>zh: 表决结果</extracomment>
        <translation>Resultado</translation>
    </message>
</context>
<context>
    <name>min_secret_note</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Secret ballot: only the counts are kept.</source>
        <extracomment>zh: 不记名投票：仅保存票数。</extracomment>
        <translation>Votación secreta: solo se conservan los recuentos.</translation>
    </message>
</context>
<context>
    <name>min_label_for</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>For</source>
        <extracomment>zh: 赞成</extracomment>
        <translation>A favor</translation>
    </message>
</context>
<context>
    <name>min_label_against</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Against</source>
        <extracomment>zh: 反对</extracomment>
        <translation>En contra</translation>
    </message>
</context>
<context>
    <name>min_label_abstain</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Abstain</source>
        <extracomment>zh: 弃权</extracomment>
        <translation>Abstención</translation>
    </message>
</context>
<context>
    <name>min_label_not_voted</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Not voted</source>
        <extracomment>zh: 未按键</extracomment>
        <translation>No votó</translation>
    </message>
</context>
<context>
    <name>min_label_blank</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>No candidate</source>
        <extracomment>zh: 未选候选人</extracomment>
        <translation>Ningún candidato</translation>
    </message>
</context>
<context>
    <name>min_candidate</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Candidate %1</source>
        <extracomment>zh: 候选人 %1</extracomment>
        <translation>Candidato %1</translation>
    </message>
</context>
<context>
    <name>min_totals</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Speaking totals</source>
        <extracomment>zh: 发言统计</extracomment>
        <translation>Totales por orador</translation>
    </message>
</context>
<context>
    <name>min_totals_line</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>%1 speeches, %2 in all</source>
        <extracomment>zh: 共发言 %1 次，总时长 %2</extracomment>
        <translation>Intervenciones: %1, tiempo total: %2</translation>
    </message>
</context>
<context>
    <name>rc_search_prompt</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Search this page…</source>
        <extracomment>zh: 搜索本页…</extracomment>
        <translation>Buscar en esta página…</translation>
    </message>
</context>
<context>
    <name>rc_search_acc</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Search the report list</source>
        <extracomment>zh: 搜索报表列表</extracomment>
        <translation>Buscar en la lista del informe</translation>
    </message>
</context>
<context>
    <name>rc_search_tip</name>
    <message>
        <location filename="../ReportCount.xml"/>
        <source>Shows the rows of this page that contain the text in any column (Ctrl+F; Esc clears)</source>
        <extracomment>zh: 显示本页任一列包含此文字的行（Ctrl+F；Esc 清除）</extracomment>
        <translation>Muestra las filas de esta página que contienen el texto en cualquier columna (Ctrl+F; Esc lo borra)</translation>
    </message>
</context>
<context>
    <name>sg_title</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Sign-in</source>
        <extracomment>zh: 签到管理</extracomment>
        <translation>Registro de asistencia</translation>
    </message>
</context>
<context>
    <name>sg_tip_return</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Back to the main window</source>
        <extracomment>zh: 返回主窗口</extracomment>
        <translation>Volver a la ventana principal</translation>
    </message>
</context>
<context>
    <name>sg_items</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Sign-in items</source>
        <extracomment>zh: 签到项</extracomment>
        <translation>Registros de asistencia</translation>
    </message>
</context>
<context>
    <name>sg_col_sn</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>No.</source>
        <extracomment>zh: 编号</extracomment>
        <translation>N.º</translation>
    </message>
</context>
<context>
    <name>sg_col_desc</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Description</source>
        <extracomment>zh: 说明</extracomment>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>sg_col_state</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>State</source>
        <extracomment>zh: 状态</extracomment>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>sg_settings</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Settings</source>
        <extracomment>zh: 签到设置</extracomment>
        <translation>Ajustes</translation>
    </message>
</context>
<context>
    <name>sg_card</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Sign in with IC cards</source>
        <extracomment>zh: 刷卡签到</extracomment>
        <translation>Registro con tarjetas IC</translation>
    </message>
</context>
<context>
    <name>sg_card_tip</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>On: units sign in with their IC card; off: with the sign-in key.</source>
        <extracomment>zh: 开启：使用 IC 卡签到；关闭：按键签到。</extracomment>
        <translation>Activado: las unidades registran la asistencia con su tarjeta IC; desactivado: con la tecla de registro.</translation>
    </message>
</context>
<context>
    <name>sg_auto_end</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>End when everybody has signed in</source>
        <extracomment>zh: 全部签到后自动结束</extracomment>
        <translation>Finalizar cuando todos hayan registrado su asistencia</translation>
    </message>
</context>
<context>
    <name>sg_limit</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Time limit</source>
        <extracomment>zh: 限时签到</extracomment>
        <translation>Límite de tiempo</translation>
    </message>
</context>
<context>
    <name>sg_minutes</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>minutes</source>
        <extracomment>zh: 分钟</extracomment>
        <translation>minutos</translation>
    </message>
</context>
<context>
    <name>sg_minutes_tip</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Minutes of the time limit (0 to 99)</source>
        <extracomment>zh: 限时分钟数（0 到 99）</extracomment>
        <translation>Minutos del límite de tiempo (0 a 99)</translation>
    </message>
</context>
<context>
    <name>sg_show_absent</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Mark absent seats after the end</source>
        <extracomment>zh: 结束后显示未签到座位</extracomment>
        <translation>Marcar los asientos ausentes al finalizar</translation>
    </message>
</context>
<context>
    <name>sg_run</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Sign-in</source>
        <extracomment>zh: 签到</extracomment>
        <translation>Registro</translation>
    </message>
</context>
<context>
    <name>sg_start</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Start sign-in</source>
        <extracomment>zh: 开始签到</extracomment>
        <translation>Iniciar registro</translation>
    </message>
</context>
<context>
    <name>sg_resume</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Resume (late sign-in)</source>
        <extracomment>zh: 补签</extracomment>
        <translation>Reanudar (registro tardío)</translation>
    </message>
</context>
<context>
    <name>sg_continue</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Continue last</source>
        <extracomment>zh: 继续上次</extracomment>
        <translation>Continuar el último</translation>
    </message>
</context>
<context>
    <name>sg_continue_tip</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Not available in this version</source>
        <extracomment>zh: 本版本暂不提供</extracomment>
        <translation>No disponible en esta versión</translation>
    </message>
</context>
<context>
    <name>sg_end</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>End sign-in</source>
        <extracomment>zh: 结束签到</extracomment>
        <translation>Finalizar registro</translation>
    </message>
</context>
<context>
    <name>sg_results</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Results</source>
        <extracomment>zh: 结果</extracomment>
        <translation>Resultados</translation>
    </message>
</context>
<context>
    <name>sg_project</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Show on projection</source>
        <extracomment>zh: 投影显示</extracomment>
        <translation>Mostrar en la proyección</translation>
    </message>
</context>
<context>
    <name>sg_snapshot</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Save projection picture</source>
        <extracomment>zh: 保存投影图片</extracomment>
        <translation>Guardar imagen de la proyección</translation>
    </message>
</context>
<context>
    <name>sg_export</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Export result (TXT)</source>
        <extracomment>zh: 导出结果（TXT）</extracomment>
        <translation>Exportar resultado (TXT)</translation>
    </message>
</context>
<context>
    <name>sg_expected</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Expected</source>
        <extracomment>zh: 应到</extracomment>
        <translation>Previstos</translation>
    </message>
</context>
<context>
    <name>sg_signed</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Signed in</source>
        <extracomment>zh: 实到</extracomment>
        <translation>Presentes</translation>
    </message>
</context>
<context>
    <name>sg_not_signed</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Not signed in</source>
        <extracomment>zh: 未到</extracomment>
        <translation>Ausentes</translation>
    </message>
</context>
<context>
    <name>sg_time_left</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Time left</source>
        <extracomment>zh: 剩余时间</extracomment>
        <translation>Tiempo restante</translation>
    </message>
</context>
<context>
    <name>sg_legend_absent</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Not signed in (blinking)</source>
        <extracomment>zh: 未签到（闪烁）</extracomment>
        <translation>Ausente (parpadea)</translation>
    </message>
</context>
<context>
    <name>sg_legend_normal</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Present</source>
        <extracomment>zh: 在线</extracomment>
        <translation>Conectada</translation>
    </message>
</context>
<context>
    <name>sg_legend_off</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Not present</source>
        <extracomment>zh: 不在线</extracomment>
        <translation>No conectada</translation>
    </message>
</context>
<context>
    <name>sg_fit_hall</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>Fit hall to window</source>
        <extracomment>zh: 会场适应窗口</extracomment>
        <translation>Ajustar la sala a la ventana</translation>
    </message>
</context>
<context>
    <name>SignTxtRunning</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>● Sign-in running</source>
        <extracomment>zh: ● 正在签到</extracomment>
        <translation>● Registro de asistencia en curso</translation>
    </message>
</context>
<context>
    <name>SignTxtIdle</name>
    <message>
        <location filename="../SigninControl.xml"/>
        <source>No sign-in running</source>
        <extracomment>zh: 未在签到</extracomment>
        <translation>Ningún registro de asistencia en curso</translation>
    </message>
</context>
<context>
    <name>subscr_txt_title</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Projection</source>
        <extracomment>zh: 投影</extracomment>
        <translation>Proyección</translation>
    </message>
</context>
<context>
    <name>subscr_txt_expected</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Expected</source>
        <extracomment>zh: 应到</extracomment>
        <translation>Previstos</translation>
    </message>
</context>
<context>
    <name>subscr_txt_signed</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Signed in</source>
        <extracomment>zh: 已到</extracomment>
        <translation>Presentes</translation>
    </message>
</context>
<context>
    <name>subscr_txt_absent</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Absent</source>
        <extracomment>zh: 未到</extracomment>
        <translation>Ausentes</translation>
    </message>
</context>
<context>
    <name>subscr_txt_vt_expected</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Expected</source>
        <extracomment>zh: 应投</extracomment>
        <translation>Previstos</translation>
    </message>
</context>
<context>
    <name>subscr_txt_voted</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Voted</source>
        <extracomment>zh: 已投</extracomment>
        <translation>Votaron</translation>
    </message>
</context>
<context>
    <name>subscr_txt_notvoted</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Not voted</source>
        <extracomment>zh: 未投</extracomment>
        <translation>No votaron</translation>
    </message>
</context>
<context>
    <name>subscr_txt_agree</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Agree</source>
        <extracomment>zh: 赞成</extracomment>
        <translation>A favor</translation>
    </message>
</context>
<context>
    <name>subscr_txt_abstain</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Abstain</source>
        <extracomment>zh: 弃权</extracomment>
        <translation>Abstención</translation>
    </message>
</context>
<context>
    <name>subscr_txt_oppose</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Oppose</source>
        <extracomment>zh: 反对</extracomment>
        <translation>En contra</translation>
    </message>
</context>
<context>
    <name>subscr_txt_candidate</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Candidate %1</source>
        <extracomment>zh: 候选人%1</extracomment>
        <translation>Candidato %1</translation>
    </message>
</context>
<context>
    <name>subscr_txt_nocandidate</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>No candidate</source>
        <extracomment>zh: 未选候选人</extracomment>
        <translation>Ningún candidato</translation>
    </message>
</context>
<context>
    <name>subscr_txt_rating_average</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Average mark: %1 of 5 (%2 marks)</source>
        <extracomment>zh: 平均分：%1（满分 5 分，共 %2 人评分）</extracomment>
        <translation>Puntuación media: %1 sobre 5 (%2 valoraciones)</translation>
    </message>
</context>
<context>
    <name>subscr_txt_rating_none</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>This rating has no count to show</source>
        <extracomment>zh: 本次评议没有可显示的计数</extracomment>
        <translation>Esta evaluación no tiene recuentos que mostrar</translation>
    </message>
</context>
<context>
    <name>subscr_txt_esc_hint</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Full screen. Press Esc or the close button to leave it.</source>
        <extracomment>zh: 全屏显示。按 Esc 键或关闭按钮退出。</extracomment>
        <translation>Pantalla completa. Pulse Esc o el botón de cierre para salir.</translation>
    </message>
</context>
<context>
    <name>subscr_txt_window_hint</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Projection (one monitor)</source>
        <extracomment>zh: 投影（只有一台显示器）</extracomment>
        <translation>Proyección (un solo monitor)</translation>
    </message>
</context>
<context>
    <name>subscr_txt_full</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Full screen</source>
        <extracomment>zh: 全屏</extracomment>
        <translation>Pantalla completa</translation>
    </message>
</context>
<context>
    <name>subscr_txt_leave_full</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Leave full screen</source>
        <extracomment>zh: 退出全屏</extracomment>
        <translation>Salir de pantalla completa</translation>
    </message>
</context>
<context>
    <name>subscr_txt_close</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Close the projection</source>
        <extracomment>zh: 关闭投影</extracomment>
        <translation>Cerrar la proyección</translation>
    </message>
</context>
<context>
    <name>subscr_txt_spk_now</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Speaking now</source>
        <extracomment>zh: 正在发言</extracomment>
        <translation>Hablando ahora</translation>
    </message>
</context>
<context>
    <name>subscr_txt_spk_none</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Nobody is speaking</source>
        <extracomment>zh: 当前无人发言</extracomment>
        <translation>Nadie está hablando</translation>
    </message>
</context>
<context>
    <name>subscr_txt_spk_seat</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Seat %1</source>
        <extracomment>zh: 座位 %1</extracomment>
        <translation>Asiento %1</translation>
    </message>
</context>
<context>
    <name>subscr_txt_spk_left</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>%1 left</source>
        <extracomment>zh: 剩余 %1</extracomment>
        <translation>Quedan %1</translation>
    </message>
</context>
<context>
    <name>subscr_txt_spk_over</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>%1 over the limit</source>
        <extracomment>zh: 超时 %1</extracomment>
        <translation>Límite superado en %1</translation>
    </message>
</context>
<context>
    <name>subscr_txt_spk_photo</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Photo of the speaker</source>
        <extracomment>zh: 发言人照片</extracomment>
        <translation>Foto del orador</translation>
    </message>
</context>
<context>
    <name>subscr_txt_photo</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Projected picture</source>
        <extracomment>zh: 投影图片</extracomment>
        <translation>Imagen proyectada</translation>
    </message>
</context>
<context>
    <name>subscr_txt_rich</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Projected document</source>
        <extracomment>zh: 投影文档</extracomment>
        <translation>Documento proyectado</translation>
    </message>
</context>
<context>
    <name>subscr_txt_signchart</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Sign-in chart</source>
        <extracomment>zh: 签到图表</extracomment>
        <translation>Gráfico de asistencia</translation>
    </message>
</context>
<context>
    <name>subscr_txt_votechart</name>
    <message>
        <location filename="../SubScreen.xml"/>
        <source>Vote chart</source>
        <extracomment>zh: 表决图表</extracomment>
        <translation>Gráfico de votación</translation>
    </message>
</context>
<context>
    <name>syt_title</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>System settings</source>
        <extracomment>zh: 系统设置</extracomment>
        <translation>Configuración del sistema</translation>
    </message>
</context>
<context>
    <name>syt_tip_return</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Back to the main window</source>
        <extracomment>zh: 返回主窗口</extracomment>
        <translation>Volver a la ventana principal</translation>
    </message>
</context>
<context>
    <name>syt_txt_units</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Units</source>
        <extracomment>zh: 单元设置</extracomment>
        <translation>Unidades</translation>
    </message>
</context>
<context>
    <name>syt_txt_unit_sel</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Settings for</source>
        <extracomment>zh: 设置对象</extracomment>
        <translation>Ajustes para</translation>
    </message>
</context>
<context>
    <name>syt_txt_unit_hint</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Every change is sent at once to the units chosen here.</source>
        <extracomment>zh: 每项修改立即发送给所选单元。</extracomment>
        <translation>Cada cambio se envía de inmediato a las unidades elegidas aquí.</translation>
    </message>
</context>
<context>
    <name>syt_txt_vol_mic</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Microphone</source>
        <extracomment>zh: 话筒音量</extracomment>
        <translation>Micrófono</translation>
    </message>
</context>
<context>
    <name>syt_txt_vol_phone</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Headphone</source>
        <extracomment>zh: 耳机音量</extracomment>
        <translation>Auriculares</translation>
    </message>
</context>
<context>
    <name>syt_txt_vol_deli</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Loudspeaker</source>
        <extracomment>zh: 扬声器音量</extracomment>
        <translation>Altavoz</translation>
    </message>
</context>
<context>
    <name>syt_txt_unit_lum</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Display brightness</source>
        <extracomment>zh: 屏幕亮度</extracomment>
        <translation>Brillo de la pantalla</translation>
    </message>
</context>
<context>
    <name>syt_txt_unit_backtm</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Display light</source>
        <extracomment>zh: 背光时间</extracomment>
        <translation>Luz de la pantalla</translation>
    </message>
</context>
<context>
    <name>syt_txt_unit_lang</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Unit language</source>
        <extracomment>zh: 单元语言</extracomment>
        <translation>Idioma de la unidad</translation>
    </message>
</context>
<context>
    <name>syt_txt_mic_lock</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Lock microphone volume</source>
        <extracomment>zh: 锁定话筒音量</extracomment>
        <translation>Bloquear el volumen del micrófono</translation>
    </message>
</context>
<context>
    <name>syt_txt_phone_lock</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Lock headphone volume</source>
        <extracomment>zh: 锁定耳机音量</extracomment>
        <translation>Bloquear el volumen de los auriculares</translation>
    </message>
</context>
<context>
    <name>syt_txt_auto_off</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Switch off when silent (s)</source>
        <extracomment>zh: 无声自动关闭（秒）</extracomment>
        <translation>Apagar si hay silencio (s)</translation>
    </message>
</context>
<context>
    <name>syt_txt_timed_off</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Speaking time limit (min)</source>
        <extracomment>zh: 限时关闭（分钟）</extracomment>
        <translation>Límite de tiempo de intervención (min)</translation>
    </message>
</context>
<context>
    <name>syt_txt_mic</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Microphone of this unit</source>
        <extracomment>zh: 本单元话筒</extracomment>
        <translation>Micrófono de la unidad</translation>
    </message>
</context>
<context>
    <name>syt_btn_open_mic</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Open</source>
        <extracomment>zh: 打开话筒</extracomment>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>syt_btn_close_mic</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Close</source>
        <extracomment>zh: 关闭话筒</extracomment>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>syt_txt_backtm_0</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Always on</source>
        <extracomment>zh: 常亮</extracomment>
        <translation>Siempre encendida</translation>
    </message>
</context>
<context>
    <name>syt_txt_backtm_1</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>10 seconds</source>
        <extracomment>zh: 10 秒</extracomment>
        <translation>10 segundos</translation>
    </message>
</context>
<context>
    <name>syt_txt_backtm_2</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>30 seconds</source>
        <extracomment>zh: 30 秒</extracomment>
        <translation>30 segundos</translation>
    </message>
</context>
<context>
    <name>syt_txt_backtm_3</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>1 minute</source>
        <extracomment>zh: 1 分钟</extracomment>
        <translation>1 minuto</translation>
    </message>
</context>
<context>
    <name>syt_txt_lang_0</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>English</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>syt_txt_lang_1</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
</context>
<context>
    <name>syt_txt_lang_2</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
</context>
<context>
    <name>syt_txt_center</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Central unit</source>
        <extracomment>zh: 会议主机</extracomment>
        <translation>Unidad central</translation>
    </message>
</context>
<context>
    <name>syt_txt_version</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Firmware</source>
        <extracomment>zh: 固件版本</extracomment>
        <translation>Firmware</translation>
    </message>
</context>
<context>
    <name>syt_txt_build</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Built</source>
        <extracomment>zh: 编译时间</extracomment>
        <translation>Compilado</translation>
    </message>
</context>
<context>
    <name>syt_txt_buildtimes</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Build number</source>
        <extracomment>zh: 编译次数</extracomment>
        <translation>N.º de compilación</translation>
    </message>
</context>
<context>
    <name>syt_txt_main_backtm</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Display light</source>
        <extracomment>zh: 背光时间</extracomment>
        <translation>Luz de la pantalla</translation>
    </message>
</context>
<context>
    <name>syt_txt_main_lum</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Display brightness</source>
        <extracomment>zh: 屏幕亮度</extracomment>
        <translation>Brillo de la pantalla</translation>
    </message>
</context>
<context>
    <name>syt_txt_main_lang</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Language</source>
        <extracomment>zh: 主机语言</extracomment>
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>syt_txt_clock</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Date and time</source>
        <extracomment>zh: 日期与时间</extracomment>
        <translation>Fecha y hora</translation>
    </message>
</context>
<context>
    <name>syt_txt_date_format</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Date format</source>
        <extracomment>zh: 日期格式</extracomment>
        <translation>Formato de fecha</translation>
    </message>
</context>
<context>
    <name>syt_txt_time_format</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Time format</source>
        <extracomment>zh: 时间格式</extracomment>
        <translation>Formato de hora</translation>
    </message>
</context>
<context>
    <name>syt_txt_date_0</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>2026-12-31</source>
        <translation>2026-12-31</translation>
    </message>
</context>
<context>
    <name>syt_txt_date_1</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>12/31/2026</source>
        <translation>12/31/2026</translation>
    </message>
</context>
<context>
    <name>syt_txt_date_2</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>31/12/2026</source>
        <translation>31/12/2026</translation>
    </message>
</context>
<context>
    <name>syt_txt_time_0</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>24-hour</source>
        <extracomment>zh: 24 小时制</extracomment>
        <translation>24 horas</translation>
    </message>
</context>
<context>
    <name>syt_txt_time_1</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>12-hour</source>
        <extracomment>zh: 12 小时制</extracomment>
        <translation>12 horas</translation>
    </message>
</context>
<context>
    <name>syt_txt_time_server</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Time server</source>
        <extracomment>zh: 时间服务器</extracomment>
        <translation>Servidor de hora</translation>
    </message>
</context>
<context>
    <name>syt_txt_time_auto</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Update the time from the server</source>
        <extracomment>zh: 自动从服务器校时</extracomment>
        <translation>Actualizar la hora desde el servidor</translation>
    </message>
</context>
<context>
    <name>syt_btn_syctm</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Set to this computer's time</source>
        <extracomment>zh: 与本机时间同步</extracomment>
        <translation>Ajustar a la hora de este equipo</translation>
    </message>
</context>
<context>
    <name>syt_txt_contcen</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Central control port</source>
        <extracomment>zh: 中控串口</extracomment>
        <translation>Puerto de control central</translation>
    </message>
</context>
<context>
    <name>syt_txt_baud</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Baud rate</source>
        <extracomment>zh: 波特率</extracomment>
        <translation>Velocidad en baudios</translation>
    </message>
</context>
<context>
    <name>syt_txt_network</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Network</source>
        <extracomment>zh: 网络设置</extracomment>
        <translation>Red</translation>
    </message>
</context>
<context>
    <name>syt_txt_dhcp</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Obtain the address automatically (DHCP)</source>
        <extracomment>zh: 自动获取地址（DHCP）</extracomment>
        <translation>Obtener la dirección automáticamente (DHCP)</translation>
    </message>
</context>
<context>
    <name>syt_txt_ip</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>IP address</source>
        <extracomment>zh: IP 地址</extracomment>
        <translation>Dirección IP</translation>
    </message>
</context>
<context>
    <name>syt_txt_mask</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Subnet mask</source>
        <extracomment>zh: 子网掩码</extracomment>
        <translation>Máscara de subred</translation>
    </message>
</context>
<context>
    <name>syt_txt_gateway</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Gateway</source>
        <extracomment>zh: 默认网关</extracomment>
        <translation>Puerta de enlace</translation>
    </message>
</context>
<context>
    <name>syt_txt_dns</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>DNS server</source>
        <extracomment>zh: DNS 服务器</extracomment>
        <translation>Servidor DNS</translation>
    </message>
</context>
<context>
    <name>syt_txt_auto_dns</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Obtain the DNS server automatically</source>
        <extracomment>zh: 自动获取 DNS 服务器</extracomment>
        <translation>Obtener el servidor DNS automáticamente</translation>
    </message>
</context>
<context>
    <name>syt_txt_mac</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>MAC address</source>
        <extracomment>zh: MAC 地址</extracomment>
        <translation>Dirección MAC</translation>
    </message>
</context>
<context>
    <name>syt_txt_port</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>UDP port</source>
        <extracomment>zh: UDP 端口</extracomment>
        <translation>Puerto UDP</translation>
    </message>
</context>
<context>
    <name>syt_txt_net_hint</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Values are sent when you press Enter or leave the field.</source>
        <extracomment>zh: 按回车或离开输入框时发送。</extracomment>
        <translation>Los valores se envían al pulsar Enter o al salir del campo.</translation>
    </message>
</context>
<context>
    <name>syt_txt_passwords</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Passwords</source>
        <extracomment>zh: 密码设置</extracomment>
        <translation>Contraseñas</translation>
    </message>
</context>
<context>
    <name>syt_txt_pass_old</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Current</source>
        <extracomment>zh: 原密码</extracomment>
        <translation>Actual</translation>
    </message>
</context>
<context>
    <name>syt_txt_pass_new</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>New (up to 6)</source>
        <extracomment>zh: 新密码（≤6）</extracomment>
        <translation>Nueva (hasta 6)</translation>
    </message>
</context>
<context>
    <name>syt_txt_pass_sys</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>System</source>
        <extracomment>zh: 系统密码</extracomment>
        <translation>Sistema</translation>
    </message>
</context>
<context>
    <name>syt_txt_pass_use</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Operation</source>
        <extracomment>zh: 使用密码</extracomment>
        <translation>Operación</translation>
    </message>
</context>
<context>
    <name>syt_txt_pass_net</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Network</source>
        <extracomment>zh: 网络密码</extracomment>
        <translation>Red</translation>
    </message>
</context>
<context>
    <name>syt_btn_change</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Change</source>
        <extracomment>zh: 修改</extracomment>
        <translation>Cambiar</translation>
    </message>
</context>
<context>
    <name>syt_txt_params</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Stored parameters</source>
        <extracomment>zh: 参数管理</extracomment>
        <translation>Parámetros guardados</translation>
    </message>
</context>
<context>
    <name>syt_txt_save_group</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Store as group</source>
        <extracomment>zh: 保存为参数组</extracomment>
        <translation>Guardar como grupo</translation>
    </message>
</context>
<context>
    <name>syt_txt_load_group</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Load group</source>
        <extracomment>zh: 调用参数组</extracomment>
        <translation>Cargar grupo</translation>
    </message>
</context>
<context>
    <name>syt_txt_factory</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Factory settings</source>
        <extracomment>zh: 出厂设置</extracomment>
        <translation>Ajustes de fábrica</translation>
    </message>
</context>
<context>
    <name>syt_btn_savepar</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Store</source>
        <extracomment>zh: 保存</extracomment>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>syt_btn_loadpar</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Load and restart</source>
        <extracomment>zh: 调用并重启</extracomment>
        <translation>Cargar y reiniciar</translation>
    </message>
</context>
<context>
    <name>syt_txt_file</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Settings file (*.mtdat)</source>
        <extracomment>zh: 参数文件（*.mtdat）</extracomment>
        <translation>Ajustes (*.mtdat)</translation>
    </message>
</context>
<context>
    <name>syt_btn_savepar1</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Export…</source>
        <extracomment>zh: 导出…</extracomment>
        <translation>Exportar…</translation>
    </message>
</context>
<context>
    <name>syt_btn_loadpar1</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>Import…</source>
        <extracomment>zh: 导入…</extracomment>
        <translation>Importar…</translation>
    </message>
</context>
<context>
    <name>strMtdatCannotOpen</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>The file could not be opened.</source>
        <extracomment>zh: 无法打开该文件。</extracomment>
        <translation>No se pudo abrir el archivo.</translation>
    </message>
</context>
<context>
    <name>strMtdatWrongSize</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>This is not a central unit settings file: such a file holds exactly 5072 bytes. Nothing was sent.</source>
        <extracomment>zh: 这不是主机参数文件：参数文件的长度必须正好是 5072 字节。未发送任何数据。</extracomment>
        <translation>Este no es un archivo de ajustes de la unidad central: un archivo así contiene exactamente 5072 bytes. No se envió nada.</translation>
    </message>
</context>
<context>
    <name>strMtdatNotParameters</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>This file does not hold central unit settings (its first bytes are not those of a settings block). Nothing was sent.</source>
        <extracomment>zh: 该文件不包含主机参数（文件开头不是参数块标识）。未发送任何数据。</extracomment>
        <translation>Este archivo no contiene ajustes de la unidad central (sus primeros bytes no son los de un bloque de ajustes). No se envió nada.</translation>
    </message>
</context>
<context>
    <name>strImportPartly</name>
    <message>
        <location filename="../SystemSetting.xml"/>
        <source>The transfer stopped after %1 of %2 bytes. The central unit holds the imported values up to there and its own after that; the window shows what it holds now.</source>
        <extracomment>zh: 传输在 %2 字节中的第 %1 字节处中断。主机在此之前为导入的参数，之后仍为原参数；窗口显示主机当前的参数。</extracomment>
        <translation>La transferencia se detuvo tras %1 de %2 bytes. La unidad central tiene los valores importados hasta ese punto y los suyos propios a partir de ahí; la ventana muestra lo que tiene ahora.</translation>
    </message>
</context>
<context>
    <name>vt_title</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Voting</source>
        <extracomment>zh: 表决管理</extracomment>
        <translation>Votación</translation>
    </message>
</context>
<context>
    <name>vt_tip_return</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Back to the main window</source>
        <extracomment>zh: 返回主窗口</extracomment>
        <translation>Volver a la ventana principal</translation>
    </message>
</context>
<context>
    <name>vt_items</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Vote items</source>
        <extracomment>zh: 表决项</extracomment>
        <translation>Votaciones</translation>
    </message>
</context>
<context>
    <name>vt_col_sn</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>No.</source>
        <extracomment>zh: 编号</extracomment>
        <translation>N.º</translation>
    </message>
</context>
<context>
    <name>vt_col_name</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Name</source>
        <extracomment>zh: 名称</extracomment>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>vt_col_state</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>State</source>
        <extracomment>zh: 状态</extracomment>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>vt_settings</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Settings</source>
        <extracomment>zh: 表决设置</extracomment>
        <translation>Ajustes</translation>
    </message>
</context>
<context>
    <name>vt_card</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Vote with IC cards</source>
        <extracomment>zh: 刷卡表决</extracomment>
        <translation>Votar con tarjetas IC</translation>
    </message>
</context>
<context>
    <name>vt_card_tip</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>On: units vote after inserting their IC card; off: with the keys alone.</source>
        <extracomment>zh: 开启：插卡后表决；关闭：直接按键表决。</extracomment>
        <translation>Activado: las unidades votan tras insertar su tarjeta IC; desactivado: solo con las teclas.</translation>
    </message>
</context>
<context>
    <name>vt_auto_end</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>End when everybody has voted</source>
        <extracomment>zh: 全部表决后自动结束</extracomment>
        <translation>Finalizar cuando todos hayan votado</translation>
    </message>
</context>
<context>
    <name>vt_limit</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Time limit</source>
        <extracomment>zh: 限时表决</extracomment>
        <translation>Límite de tiempo</translation>
    </message>
</context>
<context>
    <name>vt_minutes</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>minutes</source>
        <extracomment>zh: 分钟</extracomment>
        <translation>minutos</translation>
    </message>
</context>
<context>
    <name>vt_minutes_tip</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Minutes of the time limit (0 to 99)</source>
        <extracomment>zh: 限时分钟数（0 到 99）</extracomment>
        <translation>Minutos del límite de tiempo (0 a 99)</translation>
    </message>
</context>
<context>
    <name>vt_run</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Vote</source>
        <extracomment>zh: 表决</extracomment>
        <translation>Votación</translation>
    </message>
</context>
<context>
    <name>vt_start</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Start vote</source>
        <extracomment>zh: 开始表决</extracomment>
        <translation>Iniciar votación</translation>
    </message>
</context>
<context>
    <name>vt_end</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>End vote</source>
        <extracomment>zh: 结束表决</extracomment>
        <translation>Finalizar votación</translation>
    </message>
</context>
<context>
    <name>vt_projection</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Projection</source>
        <extracomment>zh: 投影</extracomment>
        <translation>Proyección</translation>
    </message>
</context>
<context>
    <name>vt_proj_voting</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Voting page</source>
        <extracomment>zh: 表决进度</extracomment>
        <translation>Página de votación</translation>
    </message>
</context>
<context>
    <name>vt_proj_voted</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Result page</source>
        <extracomment>zh: 表决结果</extracomment>
        <translation>Página de resultados</translation>
    </message>
</context>
<context>
    <name>vt_proj_tip</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Tip page</source>
        <extracomment>zh: 提示页</extracomment>
        <translation>Página de aviso</translation>
    </message>
</context>
<context>
    <name>vt_proj_theme</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Theme page</source>
        <extracomment>zh: 主题页</extracomment>
        <translation>Página del tema</translation>
    </message>
</context>
<context>
    <name>vt_snapshot</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Save projection picture</source>
        <extracomment>zh: 保存投影图片</extracomment>
        <translation>Guardar imagen de la proyección</translation>
    </message>
</context>
<context>
    <name>vt_export</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Export result (TXT)</source>
        <extracomment>zh: 导出结果（TXT）</extracomment>
        <translation>Exportar resultado (TXT)</translation>
    </message>
</context>
<context>
    <name>vt_expected</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Expected</source>
        <extracomment>zh: 应到</extracomment>
        <translation>Previstos</translation>
    </message>
</context>
<context>
    <name>vt_voted</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Voted</source>
        <extracomment>zh: 已表决</extracomment>
        <translation>Votaron</translation>
    </message>
</context>
<context>
    <name>vt_not_voted</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Not voted</source>
        <extracomment>zh: 未表决</extracomment>
        <translation>No votaron</translation>
    </message>
</context>
<context>
    <name>vt_time_left</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Time left</source>
        <extracomment>zh: 剩余时间</extracomment>
        <translation>Tiempo restante</translation>
    </message>
</context>
<context>
    <name>vt_result</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Result</source>
        <extracomment>zh: 结果</extracomment>
        <translation>Resultado</translation>
    </message>
</context>
<context>
    <name>vt_col_choice</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Choice</source>
        <extracomment>zh: 选项</extracomment>
        <translation>Opción</translation>
    </message>
</context>
<context>
    <name>vt_col_count</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Count</source>
        <extracomment>zh: 票数</extracomment>
        <translation>Votos</translation>
    </message>
</context>
<context>
    <name>vt_col_share</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Share</source>
        <extracomment>zh: 占比</extracomment>
        <translation>Porcentaje</translation>
    </message>
</context>
<context>
    <name>VoteTxtPassed</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Passed: %1 for, %2</source>
        <extracomment>zh: 通过：赞成 %1，%2</extracomment>
        <translation>Aprobado: %1 a favor (se requiere %2)</translation>
    </message>
</context>
<context>
    <name>VoteTxtNotPassed</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Not passed: %1 for, %2</source>
        <extracomment>zh: 未通过：赞成 %1，%2</extracomment>
        <translation>No aprobado: %1 a favor (se requiere %2)</translation>
    </message>
</context>
<context>
    <name>VoteTxtRule</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Rule: %1</source>
        <extracomment>zh: 通过规则：%1</extracomment>
        <translation>Regla: %1</translation>
    </message>
</context>
<context>
    <name>VoteTxtRuleMoreThan</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>more than %1 % of the voters</source>
        <extracomment>zh: 赞成须超过应投人数的 %1%</extracomment>
        <translation>más del %1 % de los votantes</translation>
    </message>
</context>
<context>
    <name>VoteTxtRuleAtLeast</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>at least %1 % of the voters</source>
        <extracomment>zh: 赞成须达到应投人数的 %1%</extracomment>
        <translation>al menos el %1 % de los votantes</translation>
    </message>
</context>
<context>
    <name>VoteTxtRatingAverage</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Average mark: %1 of 5 (%2 marks)</source>
        <extracomment>zh: 平均分：%1（满分 5 分，共 %2 人评分）</extracomment>
        <translation>Puntuación media: %1 sobre 5 (%2 valoraciones)</translation>
    </message>
</context>
<context>
    <name>VoteTxtRatingNone</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>This rating has no count to show</source>
        <extracomment>zh: 本次评议没有可显示的计数</extracomment>
        <translation>Esta evaluación no tiene recuentos que mostrar</translation>
    </message>
</context>
<context>
    <name>vt_fit_hall</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Fit hall to window</source>
        <extracomment>zh: 会场适应窗口</extracomment>
        <translation>Ajustar la sala a la ventana</translation>
    </message>
</context>
<context>
    <name>vt_legend_normal</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Present</source>
        <extracomment>zh: 在线</extracomment>
        <translation>Conectada</translation>
    </message>
</context>
<context>
    <name>vt_legend_off</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Not present</source>
        <extracomment>zh: 不在线</extracomment>
        <translation>No conectada</translation>
    </message>
</context>
<context>
    <name>VoteTxtRunning</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>● Vote running</source>
        <extracomment>zh: ● 正在表决</extracomment>
        <translation>● Votación en curso</translation>
    </message>
</context>
<context>
    <name>VoteTxtIdle</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>No vote running</source>
        <extracomment>zh: 未在表决</extracomment>
        <translation>Ninguna votación en curso</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot0_0</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Candidate 1</source>
        <extracomment>zh: 候选人 1</extracomment>
        <translation>Candidato 1</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot0_1</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Candidate 2</source>
        <extracomment>zh: 候选人 2</extracomment>
        <translation>Candidato 2</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot0_2</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Candidate 3</source>
        <extracomment>zh: 候选人 3</extracomment>
        <translation>Candidato 3</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot0_3</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Candidate 4</source>
        <extracomment>zh: 候选人 4</extracomment>
        <translation>Candidato 4</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot0_4</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Candidate 5</source>
        <extracomment>zh: 候选人 5</extracomment>
        <translation>Candidato 5</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot0_5</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>No candidate</source>
        <extracomment>zh: 弃选</extracomment>
        <translation>Ningún candidato</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot0_6</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Not voted</source>
        <extracomment>zh: 未投票</extracomment>
        <translation>No votó</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot1_0</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Agree</source>
        <extracomment>zh: 赞成</extracomment>
        <translation>A favor</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot1_1</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Abstain</source>
        <extracomment>zh: 弃权</extracomment>
        <translation>Abstención</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot1_2</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Oppose</source>
        <extracomment>zh: 反对</extracomment>
        <translation>En contra</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot1_3</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Not voted</source>
        <extracomment>zh: 未按键</extracomment>
        <translation>No votó</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot2_0</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Score</source>
        <extracomment>zh: 评分</extracomment>
        <translation>Puntuación</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot3_0</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Very good</source>
        <extracomment>zh: 很好</extracomment>
        <translation>Muy bueno</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot3_1</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Good</source>
        <extracomment>zh: 好</extracomment>
        <translation>Bueno</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot3_2</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Fair</source>
        <extracomment>zh: 一般</extracomment>
        <translation>Regular</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot3_3</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Poor</source>
        <extracomment>zh: 差</extracomment>
        <translation>Malo</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot3_4</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>Very poor</source>
        <extracomment>zh: 很差</extracomment>
        <translation>Muy malo</translation>
    </message>
</context>
<context>
    <name>VoteTxtSlot3_5</name>
    <message>
        <location filename="../VoteControl1.xml"/>
        <source>No opinion</source>
        <extracomment>zh: 无意见</extracomment>
        <translation>Sin opinión</translation>
    </message>
</context>
<context>
    <name>login_title</name>
    <message>
        <location filename="../login.xml"/>
        <source>Log in</source>
        <extracomment>zh: 登录</extracomment>
        <translation>Iniciar sesión</translation>
    </message>
</context>
<context>
    <name>login_brand_sub</name>
    <message>
        <location filename="../login.xml"/>
        <source>Conference control</source>
        <extracomment>zh: 会议控制系统</extracomment>
        <translation>Control de conferencias</translation>
    </message>
</context>
<context>
    <name>login_txt_interface</name>
    <message>
        <location filename="../login.xml"/>
        <source>Interface</source>
        <extracomment>zh: 通信接口</extracomment>
        <translation>Interfaz</translation>
    </message>
</context>
<context>
    <name>login_txt_language</name>
    <message>
        <location filename="../login.xml"/>
        <source>Language</source>
        <extracomment>zh: 语言</extracomment>
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>login_txt_simulation</name>
    <message>
        <location filename="../login.xml"/>
        <source>Simulation</source>
        <extracomment>zh: 模拟</extracomment>
        <translation>Simulación</translation>
    </message>
</context>
<context>
    <name>login_txt_automatic</name>
    <message>
        <location filename="../login.xml"/>
        <source>Automatic</source>
        <extracomment>zh: 自动</extracomment>
        <translation>Automática</translation>
    </message>
</context>
<context>
    <name>login_txt_ip</name>
    <message>
        <location filename="../login.xml"/>
        <source>Central unit</source>
        <extracomment>zh: 主机地址</extracomment>
        <translation>Unidad central</translation>
    </message>
</context>
<context>
    <name>login_txt_port</name>
    <message>
        <location filename="../login.xml"/>
        <source>Port</source>
        <extracomment>zh: 端口</extracomment>
        <translation>Puerto</translation>
    </message>
</context>
<context>
    <name>login_txt_netpass</name>
    <message>
        <location filename="../login.xml"/>
        <source>Network key</source>
        <extracomment>zh: 网络密码</extracomment>
        <translation>Clave de red</translation>
    </message>
</context>
<context>
    <name>login_txt_user</name>
    <message>
        <location filename="../login.xml"/>
        <source>User</source>
        <extracomment>zh: 用户名</extracomment>
        <translation>Usuario</translation>
    </message>
</context>
<context>
    <name>login_txt_password</name>
    <message>
        <location filename="../login.xml"/>
        <source>Password</source>
        <extracomment>zh: 密码</extracomment>
        <translation>Contraseña</translation>
    </message>
</context>
<context>
    <name>login_txt_remember</name>
    <message>
        <location filename="../login.xml"/>
        <source>Remember passwords</source>
        <extracomment>zh: 记住密码</extracomment>
        <translation>Recordar contraseñas</translation>
    </message>
</context>
<context>
    <name>login_txt_auto</name>
    <message>
        <location filename="../login.xml"/>
        <source>Log in automatically</source>
        <extracomment>zh: 自动登录</extracomment>
        <translation>Iniciar sesión automáticamente</translation>
    </message>
</context>
<context>
    <name>login_txt_change</name>
    <message>
        <location filename="../login.xml"/>
        <source>Change password</source>
        <extracomment>zh: 修改密码</extracomment>
        <translation>Cambiar contraseña</translation>
    </message>
</context>
<context>
    <name>login_txt_old</name>
    <message>
        <location filename="../login.xml"/>
        <source>Current password</source>
        <extracomment>zh: 当前密码</extracomment>
        <translation>Contraseña actual</translation>
    </message>
</context>
<context>
    <name>login_txt_new</name>
    <message>
        <location filename="../login.xml"/>
        <source>New password</source>
        <extracomment>zh: 新密码</extracomment>
        <translation>Contraseña nueva</translation>
    </message>
</context>
<context>
    <name>login_txt_repeat</name>
    <message>
        <location filename="../login.xml"/>
        <source>Repeat</source>
        <extracomment>zh: 确认新密码</extracomment>
        <translation>Repetir</translation>
    </message>
</context>
<context>
    <name>login_txt_change_hint</name>
    <message>
        <location filename="../login.xml"/>
        <source>Up to 16 characters count. An empty new password lets everybody in.</source>
        <extracomment>zh: 最多 16 个字符有效。新密码为空时任何人都可登录。</extracomment>
        <translation>Solo cuentan los primeros 16 caracteres. Si la contraseña nueva queda vacía, cualquiera puede entrar.</translation>
    </message>
</context>
<context>
    <name>login_acc_ip0</name>
    <message>
        <location filename="../login.xml"/>
        <source>Central unit address, part 1</source>
        <extracomment>zh: 主机地址第 1 段</extracomment>
        <translation>Dirección de la unidad central, parte 1</translation>
    </message>
</context>
<context>
    <name>login_acc_ip1</name>
    <message>
        <location filename="../login.xml"/>
        <source>Central unit address, part 2</source>
        <extracomment>zh: 主机地址第 2 段</extracomment>
        <translation>Dirección de la unidad central, parte 2</translation>
    </message>
</context>
<context>
    <name>login_acc_ip2</name>
    <message>
        <location filename="../login.xml"/>
        <source>Central unit address, part 3</source>
        <extracomment>zh: 主机地址第 3 段</extracomment>
        <translation>Dirección de la unidad central, parte 3</translation>
    </message>
</context>
<context>
    <name>login_acc_ip3</name>
    <message>
        <location filename="../login.xml"/>
        <source>Central unit address, part 4</source>
        <extracomment>zh: 主机地址第 4 段</extracomment>
        <translation>Dirección de la unidad central, parte 4</translation>
    </message>
</context>
<context>
    <name>login_btn_enter</name>
    <message>
        <location filename="../login.xml"/>
        <source>Log in</source>
        <extracomment>zh: 登录</extracomment>
        <translation>Iniciar sesión</translation>
    </message>
</context>
<context>
    <name>login_btn_save</name>
    <message>
        <location filename="../login.xml"/>
        <source>Save</source>
        <extracomment>zh: 保存</extracomment>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>login_btn_back</name>
    <message>
        <location filename="../login.xml"/>
        <source>Back</source>
        <extracomment>zh: 返回</extracomment>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>login_tip_close</name>
    <message>
        <location filename="../login.xml"/>
        <source>Cancel</source>
        <extracomment>zh: 取消</extracomment>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>strLoginPassMismatch</name>
    <message>
        <location filename="../login.xml"/>
        <source>The two new passwords differ.</source>
        <extracomment>zh: 两次输入的新密码不一致。</extracomment>
        <translation>Las dos contraseñas nuevas no coinciden.</translation>
    </message>
</context>
</TS>
